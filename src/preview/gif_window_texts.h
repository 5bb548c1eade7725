#pragma once
// The texts of the GIF export dialog, the preview window and the palette window, English by default and
// named like the keys of the language table, so that a language can replace them. The last few have no
// key there yet: they name the save dialog, a failed save and the palette cells for screen readers.

#include <QString>

namespace morlo {

struct GifWindowTexts {
    // Export dialog.
    QString frmGIFExport = QStringLiteral(" GIF Export");
    QString grColors = QStringLiteral(" Colors per Frame ");
    QString rb256 = QStringLiteral("256 colors");
    QString rb128 = QStringLiteral("128 colors");
    QString rb64 = QStringLiteral("64 colors");
    QString rb32 = QStringLiteral("32 colors");
    QString rb16 = QStringLiteral("16 colors");
    QString rb8 = QStringLiteral("8 colors");
    QString lblLoop = QStringLiteral("Loop");
    QString lblTransp = QStringLiteral("Transparent");
    QString lblTranspCol = QStringLiteral("Transparent color");
    QString lblSmallerFile = QStringLiteral("Smaller file");
    QString mnuCreateGIF = QStringLiteral("Create GIF");
    QString btnSaveGIF = QStringLiteral("Save GIF...");
    QString msgFileCreated = QStringLiteral("The file %f1 has been successfully created!");

    // Preview window and its status panes.
    QString frmGIFPreview = QStringLiteral("GIF Preview");
    QString lblPixels = QStringLiteral("pixels");
    QString lblFileSize = QStringLiteral("File size");
    QString lblBytes = QStringLiteral("bytes");
    QString lblFrames = QStringLiteral("Frames");
    QString msgColors = QStringLiteral("Colors:");

    // Palette window.
    QString frmGIFPalette = QStringLiteral(" GIF Palette");
    QString popEditColor = QStringLiteral("Edit color");
    QString popDeleteColor = QStringLiteral("Delete color");

    // Without a key in the language table yet.
    QString saveGifTitle = QStringLiteral("Save GIF");
    QString gifFilter = QStringLiteral("GIF (*.gif)");
    QString msgCouldNotSaveGIF = QStringLiteral("The file %f1 could not be written.");
    QString accAnimation = QStringLiteral("Animation");
    QString accPaletteCell = QStringLiteral("Palette color %1: %2");
};

} // namespace morlo
