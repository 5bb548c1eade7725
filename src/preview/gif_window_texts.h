#pragma once
// The texts of the GIF export dialog, the preview window and the palette window, named like their keys
// in the language table.

#include "lang/shown_texts.h"
#include <QString>

namespace morlo {

struct GifWindowTexts {
    // The texts of `shown` (English by default).
    explicit GifWindowTexts(const ShownTexts& shown = EnglishTexts());

    QString frmGIFExport;
    QString grColors;
    QString rb256;
    QString rb128;
    QString rb64;
    QString rb32;
    QString rb16;
    QString rb8;
    QString lblLoop;
    // "Transparent": the key lblTransp in the form of the check box
    QString lblTransp;
    QString lblTranspCol;
    QString mnuCreateGIF;
    QString btnSaveGIF;
    QString msgFileCreated;
    QString frmGIFPreview;
    QString lblPixels;
    QString lblFileSize;
    QString lblBytes;
    QString lblFrames;
    QString msgColors;
    QString frmGIFPalette;
    QString popEditColor;
    QString popDeleteColor;
    QString saveGifTitle;
    // the save dialog's filter, followed by " (*.gif)"
    QString gifFilter;
    QString msgCouldNotSaveGIF;
    QString btnSaveWebP;
    QString btnSaveAPNG;
    QString saveWebpTitle;
    QString saveApngTitle;
    // the save dialogs' filters, followed by " (*.webp)" and " (*.png)"
    QString webpFilter;
    QString apngFilter;
    // the progress window's caption while a WebP or APNG is built
    QString frmSaveAnimation;
    QString accProgress;
    QString msgCancel;
    QString accAnimation;
    // "%f1" the index, "%f2" the colour
    QString accPaletteCell;
    QString lblSmallerFile;
    QString lblQuality;
    QString lblFitUnder;
    // the budget field's text when it is 0
    QString lblFitUnderOff;
    // "%f1" the quality a budget chose; after the file size in the preview's status
    QString lblQualityChosen;
};

} // namespace morlo
