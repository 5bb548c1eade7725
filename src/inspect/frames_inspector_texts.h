#pragma once
// The texts of the frames inspector, named like their keys in the language table.

#include "lang/shown_texts.h"
#include <QString>

namespace morlo {

struct FramesInspectorTexts {
    // The texts of `shown` (English by default).
    explicit FramesInspectorTexts(const ShownTexts& shown = EnglishTexts());

    QString frmFramesInspector;
    QString grFramesInspector;
    QString msgWidth;
    QString msgHeight;
    QString lblDelay;
    QString lblDesktop;
    QString lblApplyToAll;
    QString accFrames;
    QString msgFramesSkipped;
};

} // namespace morlo
