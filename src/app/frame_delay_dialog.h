#pragma once
// "Set Delay...": one delay, in milliseconds, for the frames picked in the frame strip.

#include "lang/shown_texts.h"
#include "widgets/number_dialog.h"

namespace morlo {

class FrameDelayDialog : public NumberDialog {
    Q_OBJECT
public:
    // Starts at `delayMs`, the delay of the first picked frame, within the frames inspector's delay range.
    FrameDelayDialog(QWidget* parent, int delayMs, const ShownTexts& texts = EnglishTexts());
    int delayMs() const { return value(); }
};

} // namespace morlo
