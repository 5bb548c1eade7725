#pragma once
// The question at start when copies of the program ended without saving their work: one dialog lists every
// project that can be recovered (name, time of its last recovery write, path) and offers to restore them
// all or to discard them all. Closing the dialog decides nothing: the files are offered again at the next
// start.

#include "document/recovery_store.h"

#include <QDialog>
#include <vector>

class QTreeWidget;

namespace morlo {

class ShownTexts;

enum class RecoveryChoice { Later, Restore, Discard };

class RecoveryDialog : public QDialog {
    Q_OBJECT
public:
    RecoveryDialog(const std::vector<RecoveryEntry>& entries, const ShownTexts& texts,
                   QWidget* parent = nullptr);
    RecoveryChoice choice() const { return choice_; }

private:
    RecoveryChoice choice_ = RecoveryChoice::Later;
};

// Shows the dialog over `parent` and returns the user's choice.
RecoveryChoice AskRecovery(QWidget* parent, const std::vector<RecoveryEntry>& entries,
                           const ShownTexts& texts);

} // namespace morlo
