#pragma once
// What the five groups of the object inspector share: enabling a whole group but a few of its rows, and
// the face of a size field whose object sizes itself.

#include <QGroupBox>
#include <QStringList>

class QLineEdit;

namespace morlo {

class InspectorGroup : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    // Enables or disables every row of the group except the controls named in `keep` (and what holds them),
    // which stay enabled.
    void setRowsEnabled(bool enabled, const QStringList& keep = {});
    // Gives a size field the button face (the object sizes itself) or the normal field background.
    static void setButtonFace(QLineEdit* field, bool face);
};

} // namespace morlo
