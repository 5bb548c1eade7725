/*
 * Holds the helpers the inspector groups share: they enable rows, give size fields the button
 * face, and show colours decoded from an object line, all on widgets the group already holds.
 */
#include "inspect/inspector_group.h"

#include "color/color_button.h"
#include "inspect/number_field.h"
#include "model/object_line.h"

#include <QLineEdit>

namespace morlo {

void InspectorGroup::setRowsEnabled(bool enabled, const QStringList& keep) {
    // The direct children are row holders and labels; disabling one disables everything inside it.
    for (QWidget* row : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        row->setEnabled(enabled);
    for (const QString& name : keep) {
        // Climbing from a kept control up to the group enables each holder on the way, because a
        // child stays disabled while any of its parents is.
        for (QWidget* w = findChild<QWidget*>(name); w && w != this; w = w->parentWidget())
            w->setEnabled(true);
    }
}

void InspectorGroup::setButtonFace(QLineEdit* field, bool face) {
    // The palette starts from the parent's, so turning the face off brings back the inherited
    // field background.
    QPalette colours = field->parentWidget()->palette();
    if (face)
        colours.setColor(QPalette::Base, colours.color(QPalette::Button));
    field->setPalette(colours);
}

void InspectorGroup::showColors(const QString& line, bool show, ColorKeys colours) {
    for (auto [button, key] : colours) {
        if (show)
            button->setColor(DecodeInt(line, QLatin1String(key)));
        else
            button->clearColor();
    }
}

void InspectorGroup::showSizeLock(NumberField* width, NumberField* height, bool visible, bool autoSize) {
    for (NumberField* field : {width, height}) {
        // While the rows are not visible the spins keep their state, and only the face is removed.
        if (visible)
            field->spin()->setEnabled(!autoSize);
        setButtonFace(field, visible && autoSize);
    }
}

} // namespace morlo
