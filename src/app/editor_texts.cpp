/*
 * Builds the editor's text bundle from one ShownTexts table: each caption and message is looked up
 * once by its key, and the project texts and object names come from the same table, so that every
 * window shows one language.
 */
#include "app/editor_texts.h"

namespace morlo {

EditorTexts::EditorTexts(const ShownTexts& texts)
    : shown(texts), mainCaption(texts["frmMain"]), saveChanges(texts["msgSaveChanges"]),
      frameOf(texts["msgFrameOf"]), couldNotOpen(texts["msgCouldNotOpen"]), bmpExport(texts["msgBMPExport"]),
      calcPreview(texts["frmCalcPreview"]), couldNotWrite(texts["msgCouldNotWrite"]),
      fileCreated(texts["msgFileCreated"]), applyToAll(texts["lblApplyToAll"]),
      createGif(texts["mnuCreateGIF"]), popFront(texts["popFront"]), popBack(texts["popBack"]),
      popDelete(texts["popDelete"]), objectNames(ObjectNameTextsFor(texts)) {
    // ProjectTexts starts default-built, so its four texts are set one by one after the
    // initializer list.
    project.frameWord = texts["lblFrame"];
    project.waitText = texts["msgWait"];
    project.shownText = texts["msgStatusOK"];
    project.frameTooHeavy = texts["msgFrameTooHeavy"];
}

} // namespace morlo
