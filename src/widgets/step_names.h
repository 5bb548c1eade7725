#pragma once
// The name an undo step takes from the control that made it: the control's name as a screen reader says
// it (its own accessible name or its buddy label's text), without the label's closing colon: "Angle".

#include <QString>

class QObject;

namespace morlo {

QString StepNameOf(const QObject* control);

} // namespace morlo
