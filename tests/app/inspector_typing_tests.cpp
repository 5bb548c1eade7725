// Typing into the inspectors of the running editor as a user does: a field keeps what the user types
// while the project already follows it, and the Font... dialog opens on the text's own font.

#include "app/main_window.h"
#include "app/project_window.h"
#include "common/test_registry.h"
#include "editor_fixture.h"
#include "inspect/field_typing.h"
#include "inspect/frames_inspector.h"
#include "inspect/object_inspector.h"
#include "model/object_line.h"
#include "render/font_names.h"

#include <QAction>
#include <QFontComboBox>
#include <QFontDialog>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace morlo;

class InspectorTypingTests : public QObject {
    Q_OBJECT

    QTemporaryDir settingsDir_;
    std::unique_ptr<QTemporaryDir> dir_;

    // Deletes the field's text with Backspace and types `text`, as TypeInto does, returning the text the
    // field showed after each keystroke.
    static QStringList typeByHand(QLineEdit* field, const QString& text) {
        QStringList shown;
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        shown << field->text();
        for (const QChar c : text) {
            QTest::keyClicks(field, QString(c));
            shown << field->text();
        }
        return shown;
    }

private slots:
    void initTestCase() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
    }
    void init() { dir_ = std::make_unique<QTemporaryDir>(); }

    void framesFieldsKeepWhatIsTypedUntilLeft() {
        auto main = test::StartEditor(*dir_);
        FramesInspector* frames = main->framesInspector();
        QVERIFY(frames->isVisible());
        for (const auto& [name, key, typed] :
             {std::tuple{"E_Delay0", "Delay", "250"}, std::tuple{"E_Width0", "W", "300"},
              std::tuple{"E_Height0", "H", "90"}}) {
            auto* field = frames->findChild<QLineEdit*>(name);
            const QStringList shown = typeByHand(field, typed);
            QCOMPARE(shown.front(), QString()); // emptied: the default is stored, not shown
            QCOMPARE(shown.back(), QString(typed));
            QCOMPARE(DecodeStr(test::FrameLines(*main).front(), key), QString(typed));
            test::LeaveField(field);
            QCOMPARE(field->text(), QString(typed));
        }
    }

    void objectFieldsKeepWhatIsTypedUntilLeft() {
        auto main = test::StartEditor(*dir_);
        main->action("btnEllipse")->trigger();
        ObjectInspector* inspector = main->objectInspector();
        const int index = main->activeProjectWindow()->project().LiveFrame().currentLayer();
        for (const auto& [name, key, typed] :
             {std::tuple{"E_Width1", "W", "45"}, std::tuple{"E_Height1", "H", "33"},
              std::tuple{"E_Angle1", "Angle", "30"}, std::tuple{"E_Transp1", "Transp", "128"}}) {
            auto* field = inspector->findChild<QLineEdit*>(name);
            const QStringList shown = typeByHand(field, typed);
            QCOMPARE(shown.front(), QString());
            QCOMPARE(shown.back(), QString(typed));
            QCOMPARE(DecodeStr(test::FrameLines(*main)[index], key), QString(typed));
        }
        // Left empty, a field shows what was stored for it.
        auto* width = inspector->findChild<QLineEdit*>("E_Width1");
        typeByHand(width, QString());
        test::LeaveField(width);
        QCOMPARE(width->text(), DecodeStr(test::FrameLines(*main)[index], "W"));
    }

    // The real font dialog: it shows the family drawn for the stored name, and OK leaves the line as it was.
    void fontDialogOpensOnTheTextsFontAndOkChangesNothing() {
        auto main = test::StartEditor(*dir_);
        main->action("btnText")->trigger();
        Project& project = main->activeProjectWindow()->project();
        const int index = project.LiveFrame().currentLayer();
        const QString before = test::FrameLines(*main)[index];
        QCOMPARE(DecodeStr(before, "FName"), QString("Arial"));
        QCoreApplication::processEvents(); // the step of the new text is recorded
        const int undoSteps = main->activeProjectWindow()->history().stack().count();

        QString shownFamily;
        QTimer::singleShot(0, [&shownFamily] {
            auto* dialog = qobject_cast<QFontDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            shownFamily = dialog->currentFont().family();
            dialog->accept();
        });
        main->objectInspector()->findChild<QPushButton*>("BTN_Font2")->click();
        QCoreApplication::processEvents();
        QCOMPARE(shownFamily, DrawnFontFamily("Arial"));
        QCOMPARE(test::FrameLines(*main)[index], before);
        QCOMPARE(main->activeProjectWindow()->history().stack().count(), undoSteps);
    }

    void aChosenFontKeepsItsStoredNameUnlessAnotherFamilyIsChosen() {
        QCOMPARE(ChosenFontName("Arial", DrawnFontFamily("Arial")), QString("Arial"));
        QCOMPARE(ChosenFontName("Arial", "arial"), QString("Arial"));
        QCOMPARE(ChosenFontName("Arial", "DejaVu Serif"), QString("DejaVu Serif"));
        QCOMPARE(ChosenFontName("", "DejaVu Sans"), QString("DejaVu Sans"));
    }
};

MORLO_TEST(InspectorTypingTests)
#include "inspector_typing_tests.moc"
