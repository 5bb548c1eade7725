/*
 * Asks at start-up what to do with recovered projects. The dialog lists each entry by file name,
 * save time and full path, and offers Restore or Discard. Both buttons set choice_ and accept, so
 * the choice, not the dialog's result code, tells them apart. AskRecovery runs the dialog modally
 * and returns that choice.
 */
#include "app/recovery_dialog.h"

#include "lang/shown_texts.h"
#include "model/untitled_name.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace morlo {

RecoveryDialog::RecoveryDialog(const std::vector<RecoveryEntry>& entries, const ShownTexts& texts,
                               QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("frmRecovery"));
    setWindowTitle(texts["frmRecovery"]);
    auto* text = new QLabel(texts["lblRecovery"], this);
    text->setObjectName(QStringLiteral("lblRecovery"));
    text->setTextFormat(Qt::PlainText);
    text->setWordWrap(true);

    auto* list = new QTreeWidget(this);
    list->setObjectName(QStringLiteral("lstRecovery"));
    list->setAccessibleName(texts["accRecoveryList"]);
    list->setRootIsDecorated(false);
    list->setHeaderLabels({texts["colRecoveryProject"], texts["colRecoveryTime"], texts["colRecoveryPath"]});
    for (const RecoveryEntry& entry : entries) {
        auto* item = new QTreeWidgetItem(list);
        item->setText(0, FileNameWithoutFolder(entry.originalPath));
        // The save time is shown in the user's locale, in its short format.
        item->setText(1, QLocale().toString(entry.saved, QLocale::ShortFormat));
        item->setText(2, entry.originalPath);
    }
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    list->setMinimumWidth(520);
    // A mnemonic in the label's text moves the keyboard focus to the list.
    text->setBuddy(list);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* restore = buttons->addButton(texts["btnRestore"], QDialogButtonBox::AcceptRole);
    restore->setObjectName(QStringLiteral("btnRestore"));
    restore->setDefault(true);
    QPushButton* discard = buttons->addButton(texts["btnDiscardRecovery"], QDialogButtonBox::DestructiveRole);
    discard->setObjectName(QStringLiteral("btnDiscardRecovery"));
    for (QPushButton* button : {restore, discard})
        button->setAccessibleName(button->text().remove(QLatin1Char('&')));
    // Both buttons accept, so exec() returns the same result for either; only choice_ differs.
    connect(restore, &QPushButton::clicked, this, [this] {
        choice_ = RecoveryChoice::Restore;
        accept();
    });
    connect(discard, &QPushButton::clicked, this, [this] {
        choice_ = RecoveryChoice::Discard;
        accept();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(list, 1);
    layout->addWidget(buttons);
}

RecoveryChoice AskRecovery(QWidget* parent, const std::vector<RecoveryEntry>& entries,
                           const ShownTexts& texts) {
    RecoveryDialog dialog(entries, texts, parent);
    // Closing the dialog by Escape or the title bar presses neither button, so choice() returns
    // whatever choice_ held from the start.
    dialog.exec();
    return dialog.choice();
}

} // namespace morlo
