#include "inspect/inspector_group.h"

#include <QLineEdit>

namespace morlo {

void InspectorGroup::setRowsEnabled(bool enabled, const QStringList& keep) {
    for (QWidget* row : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        row->setEnabled(enabled);
    for (const QString& name : keep) {
        for (QWidget* w = findChild<QWidget*>(name); w && w != this; w = w->parentWidget())
            w->setEnabled(true);
    }
}

void InspectorGroup::setButtonFace(QLineEdit* field, bool face) {
    QPalette colours = field->parentWidget()->palette();
    if (face)
        colours.setColor(QPalette::Base, colours.color(QPalette::Button));
    field->setPalette(colours);
}

} // namespace morlo
