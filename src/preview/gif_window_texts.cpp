/*
 * Reads each text of the GIF windows from the language table `shown` by its key. Most members
 * share their key's name; the save dialogs' titles and filters read dlg keys (saveGifTitle from
 * dlgSaveGIF, gifFilter from dlgGifFilter, and the WebP and APNG ones alike), and lblTransp reads
 * the key lblTransp.export.
 */
#include "preview/gif_window_texts.h"

namespace morlo {

// The initialiser list follows the order of declaration in the header, which is the order in which
// C++ initialises the members.
GifWindowTexts::GifWindowTexts(const ShownTexts& shown)
    : frmGIFExport(shown["frmGIFExport"]), grColors(shown["grColors"]), rb256(shown["rb256"]),
      rb128(shown["rb128"]), rb64(shown["rb64"]), rb32(shown["rb32"]), rb16(shown["rb16"]), rb8(shown["rb8"]),
      lblLoop(shown["lblLoop"]), lblTransp(shown["lblTransp.export"]), lblTranspCol(shown["lblTranspCol"]),
      mnuCreateGIF(shown["mnuCreateGIF"]), btnSaveGIF(shown["btnSaveGIF"]),
      msgFileCreated(shown["msgFileCreated"]), frmGIFPreview(shown["frmGIFPreview"]),
      lblPixels(shown["lblPixels"]), lblFileSize(shown["lblFileSize"]), lblBytes(shown["lblBytes"]),
      lblFrames(shown["lblFrames"]), msgColors(shown["msgColors"]), frmGIFPalette(shown["frmGIFPalette"]),
      popEditColor(shown["popEditColor"]), popDeleteColor(shown["popDeleteColor"]),
      saveGifTitle(shown["dlgSaveGIF"]), gifFilter(shown["dlgGifFilter"]),
      msgCouldNotSaveGIF(shown["msgCouldNotSaveGIF"]), btnSaveWebP(shown["btnSaveWebP"]),
      btnSaveAPNG(shown["btnSaveAPNG"]), saveWebpTitle(shown["dlgSaveWebP"]),
      saveApngTitle(shown["dlgSaveAPNG"]), webpFilter(shown["dlgWebpFilter"]),
      apngFilter(shown["dlgApngFilter"]), frmSaveAnimation(shown["frmSaveAnimation"]),
      accProgress(shown["accProgress"]), msgCancel(shown["msgCancel"]), accAnimation(shown["accAnimation"]),
      accPaletteCell(shown["accPaletteCell"]), lblSmallerFile(shown["lblSmallerFile"]),
      lblQuality(shown["lblQuality"]), lblFitUnder(shown["lblFitUnder"]),
      lblFitUnderOff(shown["lblFitUnderOff"]), lblQualityChosen(shown["lblQualityChosen"]) {}

} // namespace morlo
