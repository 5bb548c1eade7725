#include "inspect/color_choice.h"

#include "render/color_ref.h"

#include <QColorDialog>

namespace morlo {

std::optional<int> ChooseButtonColor(const PickColorFunction& pick, ColorButton& button, QWidget* parent) {
    const int current = button.color().value_or(0);
    std::optional<int> chosen;
    if (pick) {
        chosen = pick(current);
    } else {
        const QColor colour = QColorDialog::getColor(QColor::fromRgb(RgbFromColorRef(current)), parent);
        if (colour.isValid())
            chosen = ColorRefFromRgb(colour.rgb());
    }
    if (chosen)
        button.setColor(*chosen);
    return chosen;
}

} // namespace morlo
