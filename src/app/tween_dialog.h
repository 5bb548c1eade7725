#pragma once
// "Tween Frames...": the key frames, how many in-between frames to insert or whether to fill the frames
// already between them, and the easing. OK is enabled only for a request the project can take.

#include "document/tween_frames.h"
#include "lang/shown_texts.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class QSpinBox;

namespace morlo {

class TweenDialog : public QDialog {
    Q_OBJECT
public:
    // For a project of `frameCount` frames; the key frames start as `startFrame` and `endFrame`.
    // `fillBetween` starts checked when it applies.
    TweenDialog(QWidget* parent, int frameCount, int startFrame, int endFrame,
                const ShownTexts& texts = EnglishTexts(), bool fillBetween = false);

    TweenRequest request() const;

private:
    // Enables "Fill the frames between" only where a frame lies between the key frames, and the count
    // only while not filling.
    void updateControls();

    int frameCount_;
    QSpinBox* start_;
    QSpinBox* end_;
    QSpinBox* count_;
    QCheckBox* fill_;
    QComboBox* easing_;
    QPushButton* ok_;
};

} // namespace morlo
