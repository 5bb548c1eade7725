#pragma once
// Working an inspector's edit fields as a user does: replacing the text by typing, and leaving the field.

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>

namespace morlo::test {

// Selects all of the field's text, deletes it and types `text`, one keystroke at a time.
inline void TypeInto(QLineEdit* field, const QString& text) {
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, text);
}

// The field loses the focus to another control: its leaving rules run.
inline void LeaveField(QWidget* field) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
}

} // namespace morlo::test
