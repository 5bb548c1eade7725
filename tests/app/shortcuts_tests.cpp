// The keyboard shortcuts of the editor: no key sequence is bound twice where both bindings can fire, the
// keys work once the canvas has the focus, and the help's shortcuts page lists every shortcut of every
// command.

#include "app/main_window.h"
#include "app/project_window.h"
#include "canvas/canvas_widget.h"
#include "common/test_registry.h"
#include "editor_fixture.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMultiMap>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace morlo;

namespace {

// The window whose keys reach an action: the top-level window it belongs to, where menus count as part of
// the window that opens them (a project window's own menu fires within the main window).
const QWidget* shortcutWindow(const QAction* action) {
    for (const QObject* object = action->parent(); object; object = object->parent()) {
        const auto* widget = qobject_cast<const QWidget*>(object);
        if (widget && widget->isWindow() && !qobject_cast<const QMenu*>(widget))
            return widget;
    }
    return nullptr;
}

// Every key sequence of every action under `root`, with where it fires and which action has it.
QMultiMap<QString, QString> boundKeys(const QWidget& root) {
    QMultiMap<QString, QString> keys;
    for (const QAction* action : root.findChildren<QAction*>()) {
        const QWidget* window = shortcutWindow(action);
        for (const QKeySequence& key : action->shortcuts()) {
            const QString where = window ? window->objectName() : QStringLiteral("?");
            keys.insert(where + QLatin1Char(' ') + key.toString(QKeySequence::PortableText),
                        action->objectName().isEmpty() ? action->text() : action->objectName());
        }
    }
    return keys;
}

} // namespace

class ShortcutsTests : public QObject {
    Q_OBJECT

    QTemporaryDir settingsDir_;
    QTemporaryDir dir_;

private slots:
    void initTestCase() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
    }

    void noKeyIsBoundTwiceInOneWindow() {
        auto main = test::StartEditor(dir_);
        main->action("mnuNew")->trigger(); // two project windows, each with its own window menu
        const QMultiMap<QString, QString> keys = boundKeys(*main);
        QVERIFY(keys.contains("frmMain Ctrl+W"));
        QStringList twice;
        for (const QString& key : keys.uniqueKeys()) {
            if (keys.count(key) > 1)
                twice << key + QStringLiteral(": ") +
                             QStringList(keys.values(key)).join(QStringLiteral(", "));
        }
        QVERIFY2(twice.isEmpty(), qPrintable(twice.join(QStringLiteral("; "))));
    }

    void ctrlWClosesTheProjectWhoseCanvasHasTheFocus() {
        auto main = test::StartEditor(dir_);
        main->action("mnuNew")->trigger();
        QCOMPARE(main->projectWindows().size(), 2);
        QApplication::setActiveWindow(main.get());
        CanvasWidget& canvas = main->activeProjectWindow()->canvas();
        canvas.setFocus();
        QVERIFY(QTest::qWaitFor([&canvas] { return canvas.hasFocus(); }));
        QTest::keyClick(&canvas, Qt::Key_W, Qt::ControlModifier);
        QCOMPARE(main->projectWindows().size(), 1);
    }

    void theHelpPageListsEveryShortcutOfEveryCommand() {
        QFile page(QStringLiteral(MORLO_SOURCE_DIR "/help/shortcuts.html"));
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(page.readAll());
        // The keys column of every row of the page's tables.
        QStringList listed;
        static const QRegularExpression row(QStringLiteral("<tr><td>[^<]*</td><td>([^<]*)</td>"));
        for (auto match = row.globalMatch(html); match.hasNext();)
            listed << match.next().captured(1).split(QStringLiteral(", "));

        auto main = test::StartEditor(dir_);
        QStringList missing;
        for (const QAction* action : main->findChildren<QAction*>()) {
            if (shortcutWindow(action) != main.get())
                continue;
            for (const QKeySequence& key : action->shortcuts()) {
                const QString text = key.toString(QKeySequence::PortableText);
                if (!listed.contains(text))
                    missing << action->objectName() + QStringLiteral(" ") + text;
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral("; "))));
    }
};

MORLO_TEST(ShortcutsTests)
#include "shortcuts_tests.moc"
