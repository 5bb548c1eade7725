/*
 * Names an undo step after a control's trimmed accessible name, or its object name when it has no
 * accessible interface, without one trailing colon.
 */
#include "widgets/step_names.h"

#include <QAccessible>
#include <QObject>

namespace morlo {

QString StepNameOf(const QObject* control) {
    if (!control)
        return {};
    const QAccessibleInterface* accessible =
        QAccessible::queryAccessibleInterface(const_cast<QObject*>(control));
    QString name = accessible ? accessible->text(QAccessible::Name).trimmed() : control->objectName();
    if (name.endsWith(QLatin1Char(':')))
        name.chop(1);
    return name;
}

} // namespace morlo
