#pragma once
// The translate dialog: tells a user whose language has no file which file to edit to translate the
// program. Not modal; its texts are not translated (the user cannot read the program's language yet).

#include <QDialog>

class QLabel;
class QLineEdit;

namespace morlo {

struct TranslatePrompt;

class TranslateDialog : public QDialog {
    Q_OBJECT
public:
    explicit TranslateDialog(QWidget* parent = nullptr);

    // Shows the dialog with the prompt's title, text and path.
    void showPrompt(const TranslatePrompt& prompt);

private:
    QLabel* text_;
    QLineEdit* path_;
};

} // namespace morlo
