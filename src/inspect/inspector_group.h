#pragma once
// What the five groups of the object inspector share: enabling a whole group but a few of its rows, and
// the face of a size field whose object sizes itself.

#include <QGroupBox>
#include <QStringList>
#include <initializer_list>
#include <utility>

class QLineEdit;

namespace morlo {

class ColorButton;
class NumberField;

class InspectorGroup : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    // Enables or disables every row of the group except the controls named in `keep` (and what holds them),
    // which stay enabled.
    void setRowsEnabled(bool enabled, const QStringList& keep = {});
    // Gives a size field the button face (the object sizes itself) or the normal field background.
    static void setButtonFace(QLineEdit* field, bool face);
    // Colour buttons show the colours of their keys in `line`, or only the button face when `show` is off.
    using ColorKeys = std::initializer_list<std::pair<ColorButton*, const char*>>;
    static void showColors(const QString& line, bool show, ColorKeys colours);
    // The size rows of an object that may size itself: with auto size their spins are off and their
    // fields wear the button face.
    static void showSizeLock(NumberField* width, NumberField* height, bool visible, bool autoSize);
};

} // namespace morlo
