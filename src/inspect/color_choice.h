#pragma once
// Choosing the colour of a colour button: through the program's colour dialog when one is given, else
// the platform's. Both inspectors and the export dialog ask the same way.

#include "color/color_button.h"

#include <functional>
#include <optional>

class QWidget;

namespace morlo {

using PickColorFunction = std::function<std::optional<int>(int current)>;

// Runs `pick` (or the platform's dialog when it is empty) preset with `button`'s colour; on OK the button
// takes the chosen colour, which is returned. Nothing on Cancel.
std::optional<int> ChooseButtonColor(const PickColorFunction& pick, ColorButton& button, QWidget* parent);

} // namespace morlo
