#include "widgets/value_label.h"

#include <QLabel>

namespace morlo {

void ShowValueTo(QLabel* label, const QString& purpose) {
    // A null name (not merely an empty one) is what makes the label's text its name.
    label->setAccessibleName(QString());
    label->setAccessibleDescription(purpose);
}

} // namespace morlo
