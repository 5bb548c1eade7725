#pragma once
// The texts of the frames inspector, English by default and named like the keys of the language table, so
// that a language can replace them. The last few have no key there yet: the name of the frame list for
// screen readers, and the status message after a value could not reach every frame.

#include <QString>

namespace morlo {

struct FramesInspectorTexts {
    QString frmFramesInspector = QStringLiteral(" Frames Inspector");
    QString grFramesInspector = QStringLiteral(" Frame properties ");
    QString msgWidth = QStringLiteral("Width:");
    QString msgHeight = QStringLiteral("Height:");
    QString lblDelay = QStringLiteral("Delay, ms.:");
    QString lblDesktop = QStringLiteral("Desktop color:");
    QString lblApplyToAll = QStringLiteral("Apply to all frames");

    QString accFrames = QStringLiteral("Frames");
    // "%f" is the number of frames that were left unchanged.
    QString msgFramesSkipped = QStringLiteral("%f frame(s) left unchanged: they do not hold this object");
};

} // namespace morlo
