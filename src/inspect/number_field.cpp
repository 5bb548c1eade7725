/*
 * Implements the inspector's number field and its spin. NumberField limits typing key by key and
 * pasted text by a validator, routes the Up and Down keys to its spin, and remembers whether the
 * user is typing, so that showValue does not overwrite the typing. UpDown registers itself as its
 * field's spin and keeps a position within its range. A step reads the field, moves the position,
 * and writes the result back as text, so its listeners see an ordinary text change.
 */
#include "inspect/number_field.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace morlo {

NumberField::NumberField(const NumberFieldRule& rule, QWidget* parent) : QLineEdit(parent), rule_(rule) {
    setObjectName(rule.field);
    // Typing is filtered key by key; pasted text must still be a number (a minus sign stays possible there,
    // as the spin can write negative values that are then edited).
    const QString digits =
        rule.maxLength > 0 ? QStringLiteral("{0,%1}").arg(rule.maxLength) : QStringLiteral("*");
    // The pattern is "-?\d{0,N}" for a maximum length N, else "-?\d*". With maxLength 4, "1234"
    // and "-12" pass but "12345" does not; an empty text passes too.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d") + digits), this));
    setAlignment(Qt::AlignRight);
    // textEdited fires only on user edits, not on setText, so filling the field never sets
    // typing_.
    connect(this, &QLineEdit::textEdited, this, [this] { typing_ = true; });
}

void NumberField::showValue(const QString& text) {
    if (typing_)
        return;
    // Only a differing text is set.
    if (this->text() != text)
        setText(text);
}

void NumberField::keyPressEvent(QKeyEvent* event) {
    // Up and Down never reach QLineEdit; they step the spin instead.
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        emit stepRequested(event->key() == Qt::Key_Up ? 1 : -1);
        return;
    }
    const QString typed = event->text();
    // Only printable characters are filtered. Backspace, Delete and cursor keys pass unchanged.
    if (!typed.isEmpty() && typed.front().isPrint()) {
        if (!IsAcceptedTypedCharacter(typed.front()))
            return;
        // Selected text is about to be replaced, so it does not count. With maxLength 3 and "123"
        // with "2" selected, kept is 2 and the key is accepted.
        const qsizetype kept = text().size() - selectedText().size();
        if (rule_.maxLength > 0 && kept >= rule_.maxLength)
            return;
    }
    QLineEdit::keyPressEvent(event);
}

void NumberField::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // A popup, such as the field's context menu, does not end typing or trigger the leaving rules.
    if (event->reason() != Qt::PopupFocusReason) {
        typing_ = false;
        emit left();
    }
}

UpDown::UpDown(NumberField* buddy, const QString& increaseName, const QString& decreaseName, QWidget* parent)
    : QWidget(parent), buddy_(buddy), range_(buddy->rule().range) {
    setObjectName(buddy->rule().spin);
    // The field learns its spin here; NumberField::spin() stays null until an UpDown is built for
    // it.
    buddy->setSpin(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    up_ = new QToolButton(this);
    down_ = new QToolButton(this);
    for (auto [button, arrow, delta] :
         {std::tuple{up_, Qt::UpArrow, 1}, std::tuple{down_, Qt::DownArrow, -1}}) {
        button->setArrowType(arrow);
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setFixedSize(16, 11);
        layout->addWidget(button);
        // delta is copied into the capture, because a structured binding cannot be captured
        // directly.
        connect(button, &QToolButton::clicked, this, [this, delta = delta] { step(delta); });
    }
    connect(buddy, &NumberField::stepRequested, this, &UpDown::step);
    setButtonNames(increaseName, decreaseName);
}

void UpDown::setButtonNames(const QString& increaseName, const QString& decreaseName) {
    up_->setAccessibleName(increaseName);
    down_->setAccessibleName(decreaseName);
}

void UpDown::setRange(SpinRange range) {
    range_ = range;
    // The position is passed through ShownValue so that it stays within the new range.
    position_ = ShownValue(position_, range_);
}

void UpDown::setPosition(int value) {
    position_ = ShownValue(value, range_);
}

void UpDown::step(int delta) {
    // A disabled spin also ignores the field's Up and Down keys, since they arrive here too.
    if (!isEnabled())
        return;
    // changing() comes before the field's text changes, so its listeners still see the old value.
    // The write then raises the field's textChanged.
    emit changing();
    // The start is the field's present text, read through FieldValue with the stored position as
    // the second argument. The sum goes through ShownValue with the range.
    position_ = ShownValue(FieldValue(buddy_->text(), position_) + delta, range_);
    buddy_->setText(QString::number(position_));
}

} // namespace morlo
