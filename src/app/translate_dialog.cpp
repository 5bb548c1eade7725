/*
 * Builds a modeless dialog of a wrapped plain-text label, a read-only path field and one OK
 * button, all with fixed English captions. showPrompt then fills in the title, text and path on
 * each call and brings the dialog to the front, so one dialog object serves every later prompt.
 */
#include "app/translate_dialog.h"

#include "lang/translation_template.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace morlo {

TranslateDialog::TranslateDialog(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmTranslate"));
    setModal(false);
    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("lblTranslate"));
    text_->setTextFormat(Qt::PlainText);
    text_->setWordWrap(true);
    text_->setMinimumWidth(380);
    path_ = new QLineEdit(this);
    path_->setObjectName(QStringLiteral("ETranslateFile"));
    path_->setReadOnly(true);
    text_->setBuddy(path_);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnTranslateOK"));
    ok->setAccessibleName(QStringLiteral("OK"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(path_);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TranslateDialog::showPrompt(const TranslatePrompt& prompt) {
    setWindowTitle(prompt.title);
    text_->setText(prompt.text);
    path_->setText(prompt.path);
    path_->setAccessibleName(prompt.text);
    // Widens the field to the path's width plus 16 pixels, capped at 900: a path 500 pixels wide
    // gives 516, and one 1200 wide gives 900. The fixed-size layout then resizes the dialog to
    // match.
    path_->setMinimumWidth(std::min(path_->fontMetrics().horizontalAdvance(prompt.path) + 16, 900));
    show();
    raise();
    activateWindow();
}

} // namespace morlo
