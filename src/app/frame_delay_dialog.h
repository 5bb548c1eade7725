#pragma once
// "Set Delay...": one delay, in milliseconds, for the frames picked in the frame strip.

#include "lang/shown_texts.h"

#include <QDialog>

class QSpinBox;

namespace morlo {

class FrameDelayDialog : public QDialog {
    Q_OBJECT
public:
    // Starts at `delayMs`, the delay of the first picked frame.
    FrameDelayDialog(QWidget* parent, int delayMs, const ShownTexts& texts = EnglishTexts());
    int delayMs() const;

private:
    QSpinBox* delay_;
};

} // namespace morlo
