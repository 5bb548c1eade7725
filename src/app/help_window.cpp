/*
 * Shows the help pages of one folder in a browser window with Back, Forward and Contents buttons.
 * The browser never follows links itself: anchorClicked goes to openLink, which loads only pages
 * whose cleaned path lies directly in the help folder. showPage puts up an explanation when a page
 * file is missing. showContents and showTopic each load a page and then raise the window, and
 * setTexts sets the captions, accessible names and tooltips, with English applied in the
 * constructor.
 */
#include "app/help_window.h"

#include "lang/shown_texts.h"
#include "widgets/command_icons.h"
#include "widgets/plain_text.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPalette>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace morlo {

namespace {
// The contents page, and the page a topic falls back to when it has no file of its own.
const QString kIndexPage = QStringLiteral("index.html");

// Sets fixed colours in all three colour groups over the desktop's palette: text is near black,
// and disabled text is grey (0x80).
QPalette LightPagePalette(QPalette palette) {
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, QColor(0xff, 0xff, 0xff));
        palette.setColor(group, QPalette::Text,
                         group == QPalette::Disabled ? QColor(0x80, 0x80, 0x80) : QColor(0x1a, 0x1a, 0x1a));
        palette.setColor(group, QPalette::Link, QColor(0x1a, 0x4f, 0xa0));
        palette.setColor(group, QPalette::LinkVisited, QColor(0x5a, 0x2d, 0x8c));
        palette.setColor(group, QPalette::Highlight, QColor(0x30, 0x78, 0xd0));
        palette.setColor(group, QPalette::HighlightedText, QColor(0xff, 0xff, 0xff));
    }
    return palette;
}

// Buttons are made without text; setTexts gives them their captions.
QPushButton* MakeButton(const QString& objectName, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(objectName);
    return button;
}
} // namespace

HelpWindow::HelpWindow(const QString& helpFolder, QWidget* parent)
    : QWidget(parent, Qt::Window), folder_(QDir::cleanPath(QDir(helpFolder).absolutePath())) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowIcon(CommandIcon(QStringLiteral("morlo")));

    back_ = MakeButton(QStringLiteral("btnHelpBack"), this);
    forward_ = MakeButton(QStringLiteral("btnHelpForward"), this);
    contents_ = MakeButton(QStringLiteral("btnHelpContents"), this);
    // Both history buttons start disabled, and the browser's availability signals enable them as
    // history grows.
    back_->setEnabled(false);
    forward_->setEnabled(false);

    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QStringLiteral("helpBrowser"));
    // Links are followed by openLink, which stays inside the help folder: a page never opens a web
    // browser or a file elsewhere on the machine.
    browser_->setOpenLinks(false);
    browser_->setOpenExternalLinks(false);
    // The pages are written for a light page (dark text, dark blue headings, light grey code and table
    // headings); the page keeps that light base under any desktop theme, so that a dark palette never puts
    // light text on their light backgrounds.
    browser_->setPalette(LightPagePalette(browser_->palette()));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(back_);
    buttons->addWidget(forward_);
    buttons->addWidget(contents_);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(browser_, 1);
    resize(760, 580);
    // Captions are English until setTexts is called with another language.
    setTexts(EnglishTexts());

    connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(contents_, &QPushButton::clicked, this, &HelpWindow::showContents);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::anchorClicked, this, &HelpWindow::openLink);
}

void HelpWindow::showContents() {
    showPage(kIndexPage);
    bringToFront();
}

void HelpWindow::showTopic(const QString& anchor) {
    // A topic is tried first as a page of its own, e.g. "layers" as layers.html. When the topic is
    // empty or has no such file, the index is shown at the anchor of that name.
    const QString page = anchor + QStringLiteral(".html");
    if (!anchor.isEmpty() && QFileInfo(QDir(folder_).filePath(page)).isFile())
        showPage(page);
    else
        showPage(kIndexPage, anchor);
    bringToFront();
}

void HelpWindow::openLink(const QUrl& link) {
    // Links are resolved against the page shown, so "other.html#x" on a help page becomes
    // other.html in the same folder, with fragment x.
    const QUrl target = browser_->source().resolved(link);
    if (target.isLocalFile()) {
        const QString path = QDir::cleanPath(target.toLocalFile());
        // Only files lying directly in the help folder pass: a page in a subfolder, or a path that
        // leads out through "..", has a different cleaned folder.
        if (QFileInfo(path).absolutePath() == folder_) {
            showPage(QFileInfo(path).fileName(), target.fragment());
            return;
        }
    }
    // A bare "#anchor" whose target is not a page of the folder only scrolls the current page.
    if (link.isRelative() && link.path().isEmpty() && link.hasFragment())
        browser_->scrollToAnchor(link.fragment());
    // Anything else (the web, mail, files outside the help folder) is not opened.
}

void HelpWindow::showPage(const QString& fileName, const QString& fragment) {
    const QString path = QDir(folder_).filePath(fileName);
    // A missing file replaces the page with an explanation instead of leaving the previous page
    // up.
    if (!QFileInfo(path).isFile()) {
        showNotFound(path);
        return;
    }
    QUrl url = QUrl::fromLocalFile(path);
    if (!fragment.isEmpty())
        url.setFragment(fragment);
    browser_->setSource(url);
}

void HelpWindow::showNotFound(const QString& missingPath) {
    // The file name and the folder are HTML-escaped, so a path with < or & is shown as text.
    const QString html =
        QStringLiteral("<h2>The help files were not found</h2>"
                       "<p>Morlo looked for the help page <b>%1</b> in the folder:</p>"
                       "<p><code>%2</code></p>"
                       "<p>The help pages are installed in a folder named <code>help</code> beside the "
                       "program. Reinstalling Morlo puts them back.</p>")
            .arg(QFileInfo(missingPath).fileName().toHtmlEscaped(), folder_.toHtmlEscaped());
    // History is cleared so that Back and Forward have no earlier pages to return to from this
    // explanation.
    browser_->clearHistory();
    browser_->setHtml(html);
}

void HelpWindow::bringToFront() {
    // Shows a hidden window, brings an open one above other windows, then gives it the focus.
    show();
    raise();
    activateWindow();
}

void HelpWindow::setTexts(const ShownTexts& texts) {
    setWindowTitle(texts["frmHelp"]);
    // Each button's keys are built from one word: "Back" gives btnHelpBack for the caption and
    // accHelpBack for the accessible name.
    const std::pair<QPushButton*, const char*> buttons[] = {
        {back_, "Back"}, {forward_, "Forward"}, {contents_, "Contents"}};
    for (const auto& [button, word] : buttons) {
        button->setText(texts.text(QStringLiteral("btnHelp") + QLatin1String(word)));
        button->setAccessibleName(texts.text(QStringLiteral("accHelp") + QLatin1String(word)));
        // The tooltip is copied from the accessible name, so it must be set after that name.
        button->setToolTip(PlainToolTip(button->accessibleName()));
    }
    // The page itself gets an accessible name too, for screen readers.
    browser_->setAccessibleName(texts["accHelpPage"]);
}

} // namespace morlo
