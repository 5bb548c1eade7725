/*
 * Asks for a colour through the given pick function or else a QColorDialog over `parent`,
 * converting between colour references and RGB, and stores any choice in the button.
 */
#include "inspect/color_choice.h"

#include "render/color_ref.h"
#include "widgets/modal_dialogs.h"

#include <QColorDialog>

namespace morlo {

std::optional<int> ChooseButtonColor(const PickColorFunction& pick, ColorButton& button, QWidget* parent) {
    // A button without a colour presets the choice with 0.
    const int current = button.color().value_or(0);
    std::optional<int> chosen;
    if (pick) {
        chosen = pick(current);
    } else {
        QColorDialog dialog(QColor::fromRgb(RgbFromColorRef(current)));
        if (ExecModal(dialog, DialogOpener(parent)) == QDialog::Accepted && dialog.selectedColor().isValid())
            chosen = ColorRefFromRgb(dialog.selectedColor().rgb());
    }
    if (chosen)
        button.setColor(*chosen);
    return chosen;
}

} // namespace morlo
