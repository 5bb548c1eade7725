// Choosing a language relabels every window at once and is kept in the settings; the Language menu lists
// the languages with a file, and a user whose language has none gets a translation to edit.

#include "app/editor_fixture.h"
#include "app/translate_dialog.h"
#include "app/window_shots.h"
#include "common/file_helpers.h"
#include "common/test_registry.h"
#include "lang/language_settings.h"
#include "model/stored_settings.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace morlo;
using namespace morlo::test;

// Each test gets a fresh temporary folder and empty user settings, starts an editor whose language
// folder holds only the files that test copies or writes, and checks the texts the editor shows
// for the language it uses.
class LanguageTests : public QObject {
    Q_OBJECT

    QTemporaryDir settingsDir_;
    // Replaced in init before every test, so language files and pictures from one test never reach
    // the next.
    std::unique_ptr<QTemporaryDir> dir_;

    // Passed as the editor's languagesFolder; the menu lists languages only from the files found
    // here when the editor starts.
    QString languages() const { return dir_->filePath("Languages"); }
    static QString shipped(const char* name) { return QStringLiteral(MORLO_SOURCE_DIR "/Languages/") + name; }
    // The systemLanguage option stands in for the operating system's language, so a test can set a
    // user's locale without changing the machine.
    std::unique_ptr<MainWindow> start(int systemLanguage) {
        MainWindowOptions options;
        options.languagesFolder = languages();
        options.systemLanguage = systemLanguage;
        return StartEditor(*dir_, std::move(options));
    }
    // Returns -1 when nothing has been stored, which keeps "no choice yet" apart from any real
    // language number.
    static int storedLanguage() { return OpenUserSettings()->value("Language", -1).toInt(); }
    // A missing control yields "<no name>" instead of a null pointer, so the QCOMPARE fails with
    // the name in its message rather than crashing; group boxes are read through their title
    // because they have no text().
    template <class T> static QString textOf(MainWindow& main, const char* name) {
        T* control = main.findChild<T*>(QLatin1String(name));
        if (!control)
            return QStringLiteral("<no %1>").arg(name);
        if constexpr (std::is_same_v<T, QGroupBox>)
            return control->title();
        else
            return control->text();
    }
    static QString windowTitle(MainWindow& main, const char* name) {
        QWidget* window = main.findChild<QWidget*>(QLatin1String(name));
        return window ? window->windowTitle() : QStringLiteral("<no %1>").arg(name);
    }

private slots:
    // Both the user and the system scope point into the test's folder, so no settings outside the
    // test are read or written.
    void initTestCase() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.filePath("user"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, settingsDir_.filePath("system"));
    }
    // The user settings are cleared and synced so that a language stored by the previous test does
    // not decide how this editor starts.
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QDir().mkpath(languages());
        QSettings user(QSettings::NativeFormat, QSettings::UserScope, "Velmoran", "Morlo");
        user.clear();
        user.sync();
    }

    // Qt's own texts (message box buttons, key names in menus, the standard dialogs) follow the language
    // whenever a language file is applied, and go back to English with English.
    void qtsOwnTextsFollowTheLanguage() {
        // Qt's own button text is looked up under its own context, so it changes only when a Qt
        // translator is installed.
        const auto yes = [] { return QCoreApplication::translate("QPlatformTheme", "&Yes"); };
        const auto ctrl = [] {
            return QKeySequence(Qt::CTRL | Qt::Key_W).toString(QKeySequence::NativeText);
        };
        QVERIFY(QFile::copy(shipped("Morlo_Deutsch.txt"), languages() + "/Morlo_Deutsch.txt"));
        // The system language is 7, but with no stored choice the editor still starts in English,
        // as the following check shows.
        auto main = start(7);
        QCOMPARE(yes(), QString("&Yes"));
        main->chooseLanguage(7);
        QCOMPARE(yes(), QString("&Ja"));
        QCOMPARE(ctrl(), QString("Strg+W"));
        main->chooseLanguage(9);
        QCOMPARE(yes(), QString("&Yes"));
        QCOMPARE(ctrl(), QString("Ctrl+W"));
        // A stored choice is applied at the next start, Qt's texts with it; closing drops them.
        main->chooseLanguage(7);
        // Destroying the window removes Qt's translators again, so Qt's texts fall back to
        // English.
        main.reset();
        QCOMPARE(yes(), QString("&Yes"));
        // The stored 7 outweighs the system language 9 given here, so German is in force again.
        auto again = start(9);
        QCOMPARE(yes(), QString("&Ja"));
    }

    void choosingGermanRelabelsEveryWindowAndEnglishBringsTheBuiltInTextsBack() {
        QVERIFY(QFile::copy(shipped("Morlo_Deutsch.txt"), languages() + "/Morlo_Deutsch.txt"));
        // A file that declares English is never used: English is built in.
        QVERIFY(writeAll(languages() + "/Morlo_English.txt", "[x]\npriLangId=09\nmnuFile=Wrong\n"));
        auto main = start(7);
        // Only languages with a file are listed: German has one, French none.
        QVERIFY(main->action("German")->isVisible());
        QVERIFY(!main->action("French")->isVisible());
        // The check marks and the Translate item are read after fillLanguageMenu, so it is called
        // before each check of them.
        main->fillLanguageMenu();
        QVERIFY(!main->action("tbTranslate")->isVisible()); // the system's language has a file
        QVERIFY(main->action("English")->isChecked());

        // The choice is stored at once, not only at exit, so the settings already hold 7 on the
        // next line.
        main->chooseLanguage(7);
        QCOMPARE(storedLanguage(), 7);
        QCOMPARE(main->language(), 7);
        main->fillLanguageMenu();
        QVERIFY(main->action("German")->isChecked() && !main->action("English")->isChecked());
        // Main window, toolbars, canvas menu, undo.
        QCOMPARE(main->action("mnuFile")->text(), QString("&Datei"));
        QCOMPARE(main->action("mnuTile")->text(), QString("Nebeneinander"));
        QCOMPARE(main->action("mnuAbout")->text(), QString("Über Morlo GIF Creator..."));
        QCOMPARE(main->action("mnuPreView")->text(), QString("GIF erstellen"));
        QCOMPARE(main->action("btnEllipse")->toolTip(), QString("Neue Ellipse hinzufügen"));
        QCOMPARE(main->action("popDelete")->text(), QString("Löschen"));
        QCOMPARE(main->action("mnuUndo")->text(), QString("Rückgängig"));
        main->action("btnEllipse")->trigger();
        QCoreApplication::processEvents();
        // The undo text joins the undo label and the step's name, both in the language in force
        // when the step was taken.
        QCOMPARE(main->action("mnuUndo")->text(), QString("Rückgängig: Neue Ellipse hinzufügen"));
        QCOMPARE(main->findChild<QLineEdit*>("EFrameNr")->text(), QString("Einzelbild 1"));
        QCOMPARE(textOf<QLabel>(*main, "RzPane4"), QString("Einzelbild 1 von 1"));
        // Object inspector: the new ellipse's group, and the arrows' hint.
        QCOMPARE(windowTitle(*main, "frmProperties"), QString(" Objektinspektor"));
        QCOMPARE(textOf<QGroupBox>(*main, "grEllipse"), QString(" Ellipse "));
        QCOMPARE(textOf<QLabel>(*main, "L_Left1"), QString("Links:"));
        QCOMPARE(textOf<QLabel>(*main, "L_BckgrCol1"), QString("Hintergrundfarbe:"));
        QCOMPARE(textOf<QAbstractButton>(*main, "CHB_Visible2"), QString("Sichtbar"));
        QCOMPARE(textOf<QGroupBox>(*main, "grBorders"), QString(" Bildrahmen "));
        QCOMPARE(main->findChild<QWidget*>("Apply_Left1")->toolTip(),
                 QString("Auf alle Einzelbilder anwenden"));
        // The arrow's accessible name is its tooltip followed by the label of the field it belongs
        // to, so a screen reader can tell the arrows apart.
        QCOMPARE(main->findChild<QWidget*>("Apply_Left1")->accessibleName(),
                 QString("Auf alle Einzelbilder anwenden: Links:"));
        QVERIFY(main->findChild<QComboBox*>("CB_Objects")->itemText(1).endsWith("Ellipse"));
        // Frames inspector, export dialog, preview and palette windows, colour dialog, help, about.
        QCOMPARE(textOf<QLabel>(*main, "L_Delay0"), QString("Verzögerung, ms:"));
        QCOMPARE(main->findChild<QComboBox*>("CB_Frames")->itemText(0), QString("Einzelbild - 1"));
        QCOMPARE(windowTitle(*main, "frmGIFexport"), QString(" GIF-Export"));
        QCOMPARE(textOf<QAbstractButton>(*main, "btnCreateGIF"), QString("GIF erstellen"));
        QCOMPARE(textOf<QAbstractButton>(*main, "CHB_Transp5"), QString("Transparenz"));
        QCOMPARE(textOf<QAbstractButton>(*main, "RB_64"), QString("64 Farben"));
        QCOMPARE(windowTitle(*main, "frmGIF"), QString("GIF-Vorschau"));
        QCOMPARE(windowTitle(*main, "frmPalette"), QString(" GIF-Palette"));
        QCOMPARE(windowTitle(*main, "frmColDlg"), QString(" Farbe wählen"));
        QCOMPARE(textOf<QAbstractButton>(*main, "B3"), QString("Verlaufsrechner >>"));
        QCOMPARE(textOf<QLabel>(*main, "L1"), QString("Startfarbe:"));
        QCOMPARE(windowTitle(*main, "frmAbout"), QString("Über Morlo GIF Creator"));
        QCOMPARE(textOf<QAbstractButton>(*main, "btnHelpBack"), QString("< &Zurück"));
        QCOMPARE(main->findChild<QWidget*>("RzProgressBar1")->accessibleName(), QString("Fortschritt"));

        // No control anywhere shows a key name: every text the windows use is in the table and the file.
        const QRegularExpression keyLike("^(mnu|btn|lbl|msg|prop|frm|pop|obj|rb|gr|acc|dlg|hint)[A-Z0-9]");
        // Every widget's accessible name, tooltip and window title are checked, plus the text of
        // labels and buttons and the title of group boxes.
        for (QWidget* widget : main->findChildren<QWidget*>()) {
            QStringList shown{widget->accessibleName(), widget->toolTip(), widget->windowTitle()};
            if (auto* label = qobject_cast<QLabel*>(widget))
                shown << label->text();
            if (auto* button = qobject_cast<QAbstractButton*>(widget))
                shown << button->text();
            if (auto* group = qobject_cast<QGroupBox*>(widget))
                shown << group->title();
            for (const QString& text : shown)
                QVERIFY2(!keyLike.match(text).hasMatch(), qPrintable(widget->objectName() + ": " + text));
        }
        // Menu and toolbar actions are not widgets, so their texts are checked in a second loop.
        for (QAction* action : main->findChildren<QAction*>())
            QVERIFY2(!keyLike.match(action->text()).hasMatch(), qPrintable(action->text()));

        main->chooseLanguage(9);
        QCOMPARE(storedLanguage(), 9);
        QCOMPARE(main->action("mnuFile")->text(), QString("&File"));
        // A step keeps the name it was taken under.
        QCOMPARE(main->action("mnuUndo")->text(), QString("Undo Neue Ellipse hinzufügen"));
        QCOMPARE(textOf<QLabel>(*main, "L_Left1"), QString("Left:"));
        QCOMPARE(textOf<QAbstractButton>(*main, "CHB_Transp5"), QString("Transparent"));
        QCOMPARE(windowTitle(*main, "frmColDlg"), QString(" Select Color"));
        QCOMPARE(main->findChild<QComboBox*>("CB_Frames")->itemText(0), QString("Frame - 1"));

        // The choice is kept: the next start is German again.
        main.reset();
        // The stored 9 is applied even though the locale is also 9; storing 7 afterwards makes the
        // next start German with the system still set to 9.
        auto again = start(9);
        QCOMPARE(again->language(), 9);
        QVERIFY(StoreLanguage(*OpenUserSettings(), 7));
        again.reset();
        again = start(9);
        QCOMPARE(textOf<QLabel>(*again, "RzPane4"), QString("Einzelbild 1 von 1"));
    }

    void germanTextsFitInEveryWindow() {
        QVERIFY(QFile::copy(shipped("Morlo_Deutsch.txt"), languages() + "/Morlo_Deutsch.txt"));
        // The choice is stored before the editor starts, so every window is built with German
        // texts from the start.
        QVERIFY(StoreLanguage(*OpenUserSettings(), 7));
        const QString picture = dir_->filePath("picture.png");
        QImage(40, 30, QImage::Format_RGB32).save(picture);
        MainWindowOptions options;
        options.languagesFolder = languages();
        options.systemLanguage = 7;
        // Answers the open-picture prompt with the 40 by 30 image, so btnPicture adds a picture
        // object without showing a file dialog.
        options.prompts.openPicturePath = [picture](const QString&) { return picture; };
        auto main = StartEditor(*dir_, std::move(options));
        QCoreApplication::processEvents();
        // Shows the window, saves a screenshot under the given name and fails with the list of
        // every text that ClippedTexts reports as not fitting.
        const auto expectNothingClipped = [&](const char* windowName, const QString& shot) {
            QWidget* window = main->findChild<QWidget*>(QLatin1String(windowName));
            QVERIFY(window);
            window->show();
            QCoreApplication::processEvents();
            GrabWindow(*window, shot);
            const QStringList clipped = ClippedTexts(*window);
            QVERIFY2(clipped.isEmpty(), qPrintable(shot + ": " + clipped.join(QStringLiteral(", "))));
        };
        // The background and border groups, then the group of every kind of object.
        expectNothingClipped("frmProperties", "de-background");
        // Each action adds an object of its kind, so the inspector shows that kind's group when
        // the check runs.
        for (const char* kind :
             {"btnRectangle", "btnRndRect", "btnEllipse", "btnPolygon", "btnText", "btnPicture"}) {
            main->action(QLatin1String(kind))->trigger();
            expectNothingClipped("frmProperties", QStringLiteral("de-") + kind);
        }
        expectNothingClipped("frmFrameProperties", "de");
        expectNothingClipped("frmGIFexport", "de");
        expectNothingClipped("frmColDlg", "de");
        expectNothingClipped("frmAbout", "de");
        main->findChild<QWidget*>("frmColDlg")->hide();
        main->findChild<QWidget*>("frmAbout")->hide();
    }

    void missingAndEmptyEntriesShowTheirKeys() {
        // The file name does not name the language: its priLangId=07 line makes it the file for
        // language 7.
        QVERIFY(writeAll(languages() + "/Morlo_Ger.txt",
                         "[Morlo 2.1 - German]\npriLangId=07\nmnuCascade=Überlappend\nmsgLeft=\n"));
        QVERIFY(StoreLanguage(*OpenUserSettings(), 7));
        auto main = start(7);
        // mnuTile has no entry, and msgLeft's entry is empty; both show their key, and labels keep
        // the colon after it.
        QCOMPARE(main->action("mnuTile")->text(), QString("mnuTile"));
        QCOMPARE(main->action("mnuCascade")->text(), QString("Überlappend"));
        // The three Left labels all take their text from the one msgLeft entry.
        for (const char* left : {"L_Left1", "L_Left2", "L_Left3"})
            QCOMPARE(textOf<QLabel>(*main, left), QString("msgLeft:"));
    }

    void aSorbianUserWithoutAFileGetsASerbianTranslationToEdit() {
        // Only the .tx_ template is in the folder; it is not a language file, so language 46 has
        // none.
        QVERIFY(QFile::copy(shipped("Morlo_000.tx_"), languages() + "/Morlo_000.tx_"));
        auto main = start(46);
        main->fillLanguageMenu();
        // The Translate item appears only when the system language has no file, and Serbian is not
        // offered in the menu.
        QVERIFY(main->action("tbTranslate")->isVisible());
        QVERIFY(!main->action("Serbian")->isVisible());
        main->action("tbTranslate")->trigger();
        TranslateDialog* dialog = main->translateDialog();
        // The dialog is not modal, so the user can keep working while the translation file is
        // edited.
        QVERIFY(dialog->isVisible() && !dialog->isModal());
        QCOMPARE(dialog->windowTitle(), QString("Translate me to Serbian!"));
        QVERIFY(textOf<QLabel>(*main, "lblTranslate").contains("no Serbian translation"));
        const QString target = languages() + "/Morlo_Ser.txt";
        QCOMPARE(dialog->findChild<QLineEdit*>("ETranslateFile")->text(), target);
        QVERIFY(dialog->findChild<QLineEdit*>("ETranslateFile")->isReadOnly());
        // The template is written to the target with its language line commented out; the user is
        // told to remove the slashes once it is translated.
        QVERIFY(readAll(target).contains("//priLangId=46  <--Remove leading double-slash"));
        dialog->findChild<QAbstractButton*>("btnTranslateOK")->click();
        QVERIFY(!dialog->isVisible());
    }
};

MORLO_TEST(LanguageTests)
#include "language_tests.moc"
