#include "color/hex_field.h"

#include "document/color_rules.h"

#include <QKeyEvent>
#include <optional>

namespace morlo {

namespace {

// The character a key types into a text field, as the key filter sees it: Ctrl with a letter types its
// control character (Ctrl+C is 3, Ctrl+V is 22), backspace types 8. Nothing for keys that type no
// character, for keys the dialog handles, and for Alt or Meta combinations (mnemonics and shortcuts).
std::optional<QChar> TypedCharacter(const QKeyEvent& event) {
    const int key = event.key();
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return std::nullopt;
    case Qt::Key_Backspace:
        return QChar(0x08);
    default:
        break;
    }
    if (event.modifiers() & (Qt::AltModifier | Qt::MetaModifier))
        return std::nullopt;
    if (event.modifiers() & Qt::ControlModifier) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z)
            return QChar(key - Qt::Key_A + 1);
        return std::nullopt;
    }
    const QString text = event.text();
    if (text.isEmpty() || !text.front().isPrint())
        return std::nullopt;
    // A key that types several characters at once is dropped unless it is one character.
    return text.size() == 1 ? text.front() : QChar(0);
}

} // namespace

HexField::HexField(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(7);
}

void HexField::keyPressEvent(QKeyEvent* event) {
    const auto typed = TypedCharacter(*event);
    if (!typed) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const auto received = HexFieldKey(*typed);
    if (!received) {
        event->accept(); // dropped
        return;
    }
    if (*received == *typed) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent changed(event->type(), event->key(), event->modifiers(), QString(*received),
                      event->isAutoRepeat(), static_cast<quint16>(event->count()));
    QLineEdit::keyPressEvent(&changed);
    event->setAccepted(changed.isAccepted());
}

} // namespace morlo
