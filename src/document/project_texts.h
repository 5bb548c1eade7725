#pragma once
// User-visible texts of the project operations. The translatable ones are plain values that the language
// table replaces; the others are fixed.

#include <QString>

namespace morlo {

struct ProjectTexts {
    QString frameWord = QStringLiteral("Frame");         // frame list entries and the frame number box
    QString waitText = QStringLiteral("Please wait..."); // status while a frame is being built
    QString shownText = QStringLiteral("OK");            // status once a frame is shown
    // Told once per project when a frame is shown without the objects that do not fit the drawing bounds.
    QString frameTooHeavy = QStringLiteral(
        "Some objects of this frame are not shown: drawing all of them would need more than 384 MiB of "
        "memory or more than a few seconds. Hide, shrink or remove some of them.");
};
// Shown when the only frame of a project would be removed; never translated.
inline const QString kCouldNotDeleteFrameMessage = QStringLiteral("Could not delete this frame.");

} // namespace morlo
