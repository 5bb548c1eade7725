#pragma once
// The texts of the main window and the project windows, English by default; a language replaces them.

#include "document/project_texts.h"
#include "lang/object_names.h"

#include <QString>

namespace morlo {

struct EditorTexts {
    QString mainCaption = QStringLiteral("Morlo GIF Creator v.2.1 - Velmoran");
    QString saveChanges = QStringLiteral("Save changes to %f before closing?");
    QString frameOf = QStringLiteral("Frame %f1 of %f2");
    QString couldNotOpen = QStringLiteral("Could not open the file %f");
    QString selectFolder = QStringLiteral("Select folder");
    QString bmpExport = QStringLiteral("BMP Exporting");
    QString calcPreview = QStringLiteral("Calculating preview");
    QString couldNotWrite = QStringLiteral(
        "Could not write file to output folder %f . Check permissions or remove write protection.");
    QString fileCreated = QStringLiteral("The file %f1 has been successfully created!");
    QString applyToAll = QStringLiteral("Apply to all frames");
    QString createGif = QStringLiteral("Create GIF");
    QString popFront = QStringLiteral("Bring to front");
    QString popBack = QStringLiteral("Send to back");
    QString popDelete = QStringLiteral("Delete");
    ProjectTexts project;
    ObjectNameTexts objectNames;
};

} // namespace morlo
