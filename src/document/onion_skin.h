#pragma once
// Onion skin: the frames next to the shown one, drawn faintly under its objects on the canvas so that the
// next position of a motion can be placed by eye. Only the view shows it: no frame's lines ever change.

#include "render/render_context.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QStringList>
#include <vector>

class QSettings;

namespace morlo {

// An editor setting, off by default.
struct OnionSkinSettings {
    bool enabled = false;
    bool nextToo = false; // the next frame too, not only the previous one
    int opacity = 80;     // 1 to 255: how strongly the neighbours show
    bool operator==(const OnionSkinSettings&) const = default;
};

// The stored setting (keys OnionSkin, OnionSkinNext, OnionSkinOpacity of the settings group); what is
// missing or out of range takes the default.
OnionSkinSettings ReadOnionSkinSettings(QSettings& settings);
void WriteOnionSkinSettings(QSettings& settings, const OnionSkinSettings& values);

// The strengths View > Onion Skin Strength offers, faintest first: the text id of each and its opacity.
struct OnionStrength {
    const char* textId;
    int opacity;
};
const std::vector<OnionStrength>& OnionStrengths();
// The strength nearest to `opacity` (a stored opacity need not be one of them), as an index of
// OnionStrengths().
int NearestOnionStrength(int opacity);

// The frames shown under frame `current` of `frameCount`: the previous one (none on frame 1) and, when
// asked, the next one (none on the last frame).
QList<int> OnionFrames(int frameCount, int current, bool nextToo);

// The objects of a frame's `lines` (without its background and border) composed over the frame area of
// `frameSize`, transparent where no object is; a null image when nothing shows or the frame cannot be
// drawn within the output bounds.
QImage ComposeFrameObjects(const QStringList& lines, const RenderContext& context, QSize frameSize);

} // namespace morlo
