// Modal dialogs and message boxes of the running editor open where the user sees them: as children of the
// window that opened them, above the stay-on-top GIF preview and tool windows, centred on their opener.
// The real message boxes and the real colour dialog are opened and looked at while they show.

#include "app/main_window.h"
#include "app/project_window.h"
#include "color/color_dialog.h"
#include "common/test_registry.h"
#include "editor_fixture.h"
#include "editor_test_case.h"
#include "preview/palette_window.h"
#include "widgets/modal_dialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace morlo;

namespace {

// What a modal dialog looked like while it showed.
struct SeenDialog {
    QString className;
    QWidget* parentWindow = nullptr;
    bool staysOnTop = false;
    QPoint centre;
};

// Looks at the modal dialog that the next call opens, then closes it with Escape (reject).
void lookAtNextDialog(SeenDialog& seen) {
    QTimer::singleShot(0, [&seen] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        seen.className = QString::fromLatin1(dialog->metaObject()->className());
        seen.parentWindow = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
        seen.staysOnTop = dialog->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        seen.centre = dialog->frameGeometry().center();
        if (auto* dlg = qobject_cast<QDialog*>(dialog))
            dlg->reject();
    });
}

bool nearlyCentredOn(const QWidget* window, QPoint centre) {
    const QPoint offset = window->frameGeometry().center() - centre;
    return offset.manhattanLength() <= 4;
}

} // namespace

class DialogPlacementTests : public test::EditorTestCase {
    Q_OBJECT
private slots:
    // With the preview showing, "Save GIF..." tells of the file in a box above the preview, centred on the
    // export dialog that asked for it.
    void theFileCreatedBoxOpensAboveThePreview() {
        MainWindowOptions options;
        const QString gif = dir_->filePath("out.gif");
        options.prompts.gifSavePath = [gif](const QString&) { return gif; };
        auto main = test::StartEditor(*dir_, std::move(options));
        main->action("mnuPreView")->trigger();
        QWidget* preview = main->findChild<QWidget*>("frmGIF");
        QWidget* exportDialog = main->findChild<QWidget*>("frmGIFexport");
        QVERIFY(preview && preview->isVisible());
        QVERIFY(preview->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        exportDialog->move(250, 150); // far enough from the screen's edges for a centred box
        QApplication::setActiveWindow(exportDialog);

        SeenDialog seen;
        lookAtNextDialog(seen);
        exportDialog->findChild<QAbstractButton*>("btnSaveGIF")->click();
        QVERIFY(QFileInfo::exists(gif));
        QCOMPARE(seen.className, QString("QMessageBox"));
        QCOMPARE(seen.parentWindow, exportDialog);
        QVERIFY(seen.staysOnTop);
        QVERIFY(nearlyCentredOn(exportDialog, seen.centre));
    }

    // The palette's "Edit color..." opens the one colour dialog of the program over the palette window and
    // above the preview; afterwards the dialog belongs to the main window again.
    void theColourDialogOpensOverThePalette() {
        auto main = test::StartEditor(*dir_);
        main->action("mnuPreView")->trigger();
        auto* palette = main->findChild<PaletteWindow*>("frmPalette");
        QVERIFY(palette && palette->isVisible());
        palette->move(220, 150);
        QApplication::setActiveWindow(palette);
        palette->Panel1MouseDown(1, palette->mapToGlobal(QPoint(20, 20)));
        palette->findChild<QMenu*>("PalettePopUp")->hide();

        SeenDialog seen;
        lookAtNextDialog(seen);
        palette->popupEditColorClick();
        QCOMPARE(seen.className, QString("morlo::ColorDialog"));
        QCOMPARE(seen.parentWindow, palette);
        QVERIFY(seen.staysOnTop);
        QVERIFY(nearlyCentredOn(palette, seen.centre));
        auto* colour = main->findChild<ColorDialog*>();
        QVERIFY(colour);
        QCOMPARE(colour->parentWidget(), main.get());
        QVERIFY(!colour->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    }

    // Without any stay-on-top window showing, a message box is an ordinary dialog over its opener.
    void aMessageStaysOrdinaryWhenNothingStaysOnTop() {
        QWidget owner;
        owner.setObjectName("owner");
        owner.setGeometry(200, 150, 400, 300);
        owner.show();
        QApplication::setActiveWindow(&owner);
        const auto hidden = [] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->isVisible() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
                    return false;
            }
            return true;
        };
        QVERIFY(hidden());
        SeenDialog seen;
        lookAtNextDialog(seen);
        ShowMessage(nullptr, QMessageBox::Warning, "<b>not bold</b>");
        QCOMPARE(seen.parentWindow, &owner);
        QVERIFY(!seen.staysOnTop);
        QVERIFY(nearlyCentredOn(&owner, seen.centre));
    }
};

MORLO_TEST(DialogPlacementTests)
#include "dialog_placement_tests.moc"
