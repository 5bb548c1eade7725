#pragma once
// The texts of the main window and the project windows in the current language.

#include "document/project_texts.h"
#include "lang/object_names.h"
#include "lang/shown_texts.h"

#include <QString>

namespace morlo {

struct EditorTexts {
    // The texts of `shown` (English by default).
    explicit EditorTexts(const ShownTexts& shown = EnglishTexts());

    ShownTexts shown; // every text, for those used in one place
    QString mainCaption;
    QString saveChanges;
    QString frameOf;
    QString couldNotOpen;
    QString bmpExport;
    QString calcPreview;
    QString couldNotWrite;
    QString fileCreated;
    QString applyToAll;
    QString createGif;
    QString popFront;
    QString popBack;
    QString popDelete;
    ProjectTexts project;
    ObjectNameTexts objectNames;
};

} // namespace morlo
