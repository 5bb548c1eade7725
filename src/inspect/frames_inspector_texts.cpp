/*
 * Copies the frames inspector's nine texts from a language's shown texts, each looked up under the
 * key that has the member's name.
 */
#include "inspect/frames_inspector_texts.h"

namespace morlo {

FramesInspectorTexts::FramesInspectorTexts(const ShownTexts& shown)
    : frmFramesInspector(shown["frmFramesInspector"]), grFramesInspector(shown["grFramesInspector"]),
      msgWidth(shown["msgWidth"]), msgHeight(shown["msgHeight"]), lblDelay(shown["lblDelay"]),
      lblDesktop(shown["lblDesktop"]), lblApplyToAll(shown["lblApplyToAll"]), accFrames(shown["accFrames"]),
      msgFramesSkipped(shown["msgFramesSkipped"]) {}

} // namespace morlo
