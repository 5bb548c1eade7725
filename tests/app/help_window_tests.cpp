// The help window and the help pages shipped beside the program.

#include "app/help_window.h"
#include "common/test_registry.h"
#include "window_shots.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

using namespace morlo;

namespace {
// The folder path is built at compile time by joining the MORLO_SOURCE_DIR literal and "/help".
const QString kHelpFolder = QStringLiteral(MORLO_SOURCE_DIR "/help");

// The helpers find children by object name, so renaming a widget makes them return null.
QTextBrowser* Browser(HelpWindow& window) {
    return window.findChild<QTextBrowser*>(QStringLiteral("helpBrowser"));
}
// Only the file name of the browser's source is compared, so pages are told apart by name whatever
// folder they came from.
QString ShownPage(HelpWindow& window) {
    return Browser(window)->source().fileName();
}
QPushButton* Button(HelpWindow& window, const char* name) {
    return window.findChild<QPushButton*>(QString::fromLatin1(name));
}
} // namespace

// Each test builds its own HelpWindow on kHelpFolder or on a temporary folder, and checks which
// page the browser shows.
class HelpWindowTests : public QObject {
    Q_OBJECT

private slots:
    void contentsShowsTheIndexInATopLevelWindow() {
        QWidget owner;
        // Even with an owner, the help window must be a top-level window of its own.
        HelpWindow window(kHelpFolder, &owner);
        QCOMPARE(window.objectName(), QStringLiteral("frmHelp"));
        QVERIFY(window.isWindow());
        window.showContents();
        QVERIFY(window.isVisible());
        QCOMPARE(window.windowTitle(), QStringLiteral("Morlo Help"));
        QCOMPARE(ShownPage(window), QStringLiteral("index.html"));
        QVERIFY(Browser(window)->toPlainText().contains(QStringLiteral("Contents")));
        // Every navigation button must exist and carry an accessible name; QVERIFY2 reports which
        // one failed.
        for (const char* name : {"btnHelpBack", "btnHelpForward", "btnHelpContents"})
            QVERIFY2(Button(window, name) && !Button(window, name)->accessibleName().isEmpty(), name);
        QVERIFY(!Browser(window)->accessibleName().isEmpty());
        morlo::test::GrabWindow(window);
    }

    void topicsOpenTheirPageOrTheContentsEntry() {
        HelpWindow window(kHelpFolder);
        // A topic maps to the page of that name plus ".html".
        window.showTopic(QStringLiteral("command-line"));
        QCOMPARE(ShownPage(window), QStringLiteral("command-line.html"));
        QVERIFY(Browser(window)->toPlainText().contains(QStringLiteral("--export-gif")));
        morlo::test::GrabWindow(window, QStringLiteral("command-line"));
        // An unknown topic falls back to the contents page.
        window.showTopic(QStringLiteral("no-such-topic"));
        QCOMPARE(ShownPage(window), QStringLiteral("index.html"));
    }

    void linksBackForwardAndContents() {
        HelpWindow window(kHelpFolder);
        window.showContents();
        // With one page shown there is nothing to go back to.
        QVERIFY(!Button(window, "btnHelpBack")->isEnabled());
        // Emitting anchorClicked stands for a click on a link, so the window's own handling of the
        // signal is what gets checked.
        emit Browser(window)->anchorClicked(QUrl(QStringLiteral("objects.html")));
        QCOMPARE(ShownPage(window), QStringLiteral("objects.html"));
        QVERIFY(Button(window, "btnHelpBack")->isEnabled());
        Button(window, "btnHelpBack")->click();
        QCOMPARE(ShownPage(window), QStringLiteral("index.html"));
        QVERIFY(Button(window, "btnHelpForward")->isEnabled());
        Button(window, "btnHelpForward")->click();
        QCOMPARE(ShownPage(window), QStringLiteral("objects.html"));
        // Contents returns to index.html from any page.
        Button(window, "btnHelpContents")->click();
        QCOMPARE(ShownPage(window), QStringLiteral("index.html"));
    }

    void linksLeavingTheHelpFolderAreNotFollowed_data() {
        QTest::addColumn<QString>("link");
        // Four links that leave the folder: a web address, a mail address, a relative path upward
        // and an absolute file URL.
        QTest::newRow("web") << QStringLiteral("https://example.org/");
        QTest::newRow("mail") << QStringLiteral("mailto:someone@example.org");
        QTest::newRow("parent folder") << QStringLiteral("../README.md");
        QTest::newRow("absolute file") << QStringLiteral("file:///etc/hostname");
    }
    void linksLeavingTheHelpFolderAreNotFollowed() {
        QFETCH(QString, link);
        HelpWindow window(kHelpFolder);
        window.showContents();
        emit Browser(window)->anchorClicked(QUrl(link));
        // Each such link leaves the index page on show.
        QCOMPARE(ShownPage(window), QStringLiteral("index.html"));
    }

    void missingFolderOrPageSaysWhereItLooked() {
        QTemporaryDir empty;
        // The path lies inside an empty folder and is never created, so neither the folder nor its
        // index exists.
        const QString missing = empty.filePath(QStringLiteral("nowhere/help"));
        HelpWindow window(missing);
        window.showContents();
        const QString text = Browser(window)->toPlainText();
        QVERIFY(text.contains(QStringLiteral("help files were not found")));
        // The message must name the folder it looked in, compared after cleanPath so that
        // separators and dots take the same form.
        QVERIFY2(text.contains(QDir::cleanPath(missing)), qPrintable(text));
        morlo::test::GrabWindow(window, QStringLiteral("missing"));

        // A folder without the index page behaves the same.
        QFile stray(empty.filePath(QStringLiteral("objects.html")));
        // An empty objects.html makes the folder exist and hold a page, but no index.html.
        QVERIFY(stray.open(QIODevice::WriteOnly));
        stray.close();
        HelpWindow partial(empty.path());
        partial.showContents();
        // The message then names the index page that was not found.
        QVERIFY(Browser(partial)->toPlainText().contains(QStringLiteral("index.html")));
    }

    // Under a dark desktop palette every page keeps its light page: the page's background is light and its
    // text dark wherever the page is grabbed, so no heading or code block turns light on light.
    void everyPageReadsUnderADarkPalette() {
        // The palette and style are saved and restored at the end, because QApplication's palette
        // and style are shared by the later tests in the process.
        const QPalette original = QApplication::palette();
        // The application deletes its style when it gets another: the name brings the same style back.
        const QString originalStyle = QApplication::style()->name();
        // Fusion draws with the application palette, so the dark colours set below really reach
        // the widgets.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
        dark.setColor(QPalette::WindowText, Qt::white);
        dark.setColor(QPalette::Base, QColor(0x23, 0x23, 0x23));
        dark.setColor(QPalette::Text, Qt::white);
        dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
        dark.setColor(QPalette::ButtonText, Qt::white);
        dark.setColor(QPalette::Link, QColor(0x2a, 0x82, 0xda));
        QApplication::setPalette(dark);
        {
            HelpWindow window(kHelpFolder);
            window.showContents();
            // Every .html file in the folder is visited, so a page added to it is checked too.
            const QStringList pages = QDir(kHelpFolder).entryList({QStringLiteral("*.html")}, QDir::Files);
            for (const QString& page : pages) {
                window.showTopic(QFileInfo(page).completeBaseName());
                QCOMPARE(ShownPage(window), page);
                const QPalette shown = Browser(window)->palette();
                // Lightness is on a 0 to 255 scale: the page must keep a light base and dark text
                // whatever the dark palette asks for.
                QVERIFY(shown.color(QPalette::Base).lightness() > 220);
                QVERIFY(shown.color(QPalette::Text).lightness() < 60);
                const QImage image = morlo::test::GrabWindow(window, QFileInfo(page).completeBaseName());
                // A point of the page's margin, inside the browser's frame.
                const QPoint margin = Browser(window)->viewport()->mapTo(&window, QPoint(4, 4));
                // Pixels of the grab are checked as well as the palette, so a page that paints
                // itself dark still fails.
                QVERIFY2(QColor(image.pixel(margin)).lightness() > 220, qPrintable(page));
            }
        }
        QApplication::setPalette(original);
        QApplication::setStyle(originalStyle);
    }

    // Every page is linked from the contents, has a title, and every link between pages reaches a page
    // and an anchor that exist; the shared style sheet a page links to is in the folder too.
    void pagesAndLinksAreComplete() {
        const QDir folder(kHelpFolder);
        const QStringList pages = folder.entryList({QStringLiteral("*.html")}, QDir::Files);
        QVERIFY(pages.contains(QStringLiteral("index.html")));
        // The folder must hold at least eight pages.
        QVERIFY(pages.size() >= 8);
        auto read = [&](const QString& page) {
            QFile file(folder.filePath(page));
            // A page that cannot be opened reads as empty and then fails the <title> check.
            return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
        };
        // Captures the target of each double-quoted href.
        const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
        // Any src= attribute, CSS url( or http/https text counts as reaching outside the folder.
        const QRegularExpression external(QStringLiteral("(src=|url\\(|https?:)"));
        const QString index = read(QStringLiteral("index.html"));
        for (const QString& page : pages) {
            const QString html = read(page);
            QVERIFY2(html.contains(QStringLiteral("<title>")), qPrintable(page));
            QVERIFY2(!html.contains(external), qPrintable(page + ": refers to something outside"));
            if (page != QStringLiteral("index.html"))
                QVERIFY2(index.contains(QStringLiteral("href=\"%1\"").arg(page)), qPrintable(page));
            for (auto match = href.globalMatch(html); match.hasNext();) {
                const QString target = match.next().captured(1);
                // A target "objects.html#x" splits into the file "objects.html" and the anchor
                // "x"; a target "#x" has an empty file and points into the same page.
                const QString file = target.section(QLatin1Char('#'), 0, 0);
                const QString anchor = target.section(QLatin1Char('#'), 1);
                const QString targetPage = file.isEmpty() ? page : file;
                // The style sheet is not an HTML page, so only its presence in the folder is
                // checked.
                if (targetPage == QStringLiteral("help.css")) {
                    QVERIFY2(folder.exists(targetPage), qPrintable(page + " -> " + target));
                    continue;
                }
                QVERIFY2(pages.contains(targetPage), qPrintable(page + " -> " + target));
                // An anchor must appear as an id="..." in the source text of the target page.
                if (!anchor.isEmpty())
                    QVERIFY2(read(targetPage).contains(QStringLiteral("id=\"%1\"").arg(anchor)),
                             qPrintable(page + " -> " + target));
            }
        }
    }
};

MORLO_TEST(HelpWindowTests)
#include "help_window_tests.moc"
