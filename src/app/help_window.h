#pragma once
// The help window: the HTML pages of the folder "help" beside the program, with Back, Forward and Contents.

#include <QString>
#include <QWidget>

class QPushButton;
class QTextBrowser;
class QUrl;

namespace morlo {

class ShownTexts;

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    // `helpFolder` holds index.html and the topic pages. The window is top-level even with a parent.
    explicit HelpWindow(const QString& helpFolder, QWidget* parent = nullptr);

    // Shows index.html (the contents) and brings the window to the front.
    void showContents();
    // Relabels the window; the pages themselves stay as they are.
    void setTexts(const ShownTexts& texts);
    // Shows the page of a topic: `anchor`.html when that page exists, otherwise the contents scrolled to
    // the entry with that anchor. Brings the window to the front.
    void showTopic(const QString& anchor);

    const QString& helpFolder() const { return folder_; }

private:
    void openLink(const QUrl& link);
    // Shows a local page (with an optional fragment) of the help folder, or the not-found page.
    void showPage(const QString& fileName, const QString& fragment = QString());
    void showNotFound(const QString& missingPath);
    void bringToFront();

    QString folder_;
    QTextBrowser* browser_;
    QPushButton* back_;
    QPushButton* forward_;
    QPushButton* contents_;
};

} // namespace morlo
