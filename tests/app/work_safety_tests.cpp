// What keeps a user's work safe in the editor: one window per project file, a question before saving over
// a file changed behind the window, autosave to recovery files and their restoring at the next start,
// pictures kept for undo while previews let theirs go, and language texts shown as text, not markup.

#include "app/autosave.h"
#include "app/main_window.h"
#include "app/project_dialogs.h"
#include "app/project_preview.h"
#include "app/project_window.h"
#include "app/recovery_dialog.h"
#include "common/file_helpers.h"
#include "common/test_registry.h"
#include "document/recovery_store.h"
#include "editor_fixture.h"
#include "lang/text_table.h"
#include "model/stored_settings.h"
#include "widgets/modal_dialogs.h"
#include "widgets/plain_text.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <deque>

#include <unistd.h>

using namespace morlo;

namespace {

QString sample(const char* name) {
    return QStringLiteral(MORLO_SOURCE_DIR "/samples/") + name;
}

} // namespace

class WorkSafetyTests : public QObject {
    Q_OBJECT

    QTemporaryDir settingsDir_;
    std::unique_ptr<QTemporaryDir> dir_;
    std::deque<int> answers_;
    QStringList questions_, errors_;
    RecoveryChoice recoveryChoice_ = RecoveryChoice::Later;
    int recoveryOffers_ = 0;

    std::unique_ptr<MainWindow> start(const QStringList& arguments = {}, int autosaveMs = 0) {
        MainWindowOptions options;
        options.arguments = arguments;
        options.autosaveMs = autosaveMs;
        options.prompts.askYesNoCancel = [this](const QString& question) {
            questions_ << question;
            if (answers_.empty())
                return int(QMessageBox::Cancel);
            const int answer = answers_.front();
            answers_.pop_front();
            return answer;
        };
        options.prompts.error = [this](const QString& message, const QString&) { errors_ << message; };
        options.prompts.chooseRecovery = [this](const std::vector<RecoveryEntry>&) {
            ++recoveryOffers_;
            return recoveryChoice_;
        };
        return test::StartEditor(*dir_, std::move(options));
    }
    QString copyOf(const char* name, const QString& as) {
        const QString path = dir_->filePath(as);
        QFile::remove(path);
        QFile::copy(sample(name), path);
        QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        return path;
    }
    QString recoveryFolder() const { return dir_->filePath("recovery"); }
    QStringList recoveryFiles() const {
        return QDir(recoveryFolder()).entryList({"*.recovery"}, QDir::Files);
    }
    static void run(MainWindow& main, const char* name) {
        main.action(name)->trigger();
        QCoreApplication::processEvents();
    }

private slots:
    void initTestCase() {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir_.path());
    }
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QSettings all(QSettings::NativeFormat, QSettings::UserScope, "Velmoran", "Morlo");
        all.clear();
        all.sync();
        answers_.clear();
        questions_.clear();
        errors_.clear();
        recoveryChoice_ = RecoveryChoice::Later;
        recoveryOffers_ = 0;
    }

    void openingAnOpenProjectShowsItsWindow() {
        const QString twice = copyOf("banner.mrp", "twice.mrp");
        const QString link = dir_->filePath("link.mrp");
        QVERIFY(QFile::link(twice, link));
        auto main = start({twice});
        ProjectWindow* first = main->activeProjectWindow();
        main->NewProject();
        QVERIFY(main->activeProjectWindow() != first);
        QVERIFY(main->openProjectFile(twice));
        QCOMPARE(main->projectWindows().size(), 2);
        QCOMPARE(main->activeProjectWindow(), first);
        main->NewProject();
        QVERIFY(main->openProjectFile(link)); // the same file through a link
        QCOMPARE(main->activeProjectWindow(), first);
        QCOMPARE(main->projectWindows().size(), 3);
    }

    void savingOverAFileChangedBehindTheWindowAsksFirst() {
        const QString path = copyOf("banner.mrp", "shared.mrp");
        auto main = start({path});
        Project& project = main->activeProjectWindow()->project();
        run(*main, "mnuInsert");
        // Another copy saves three more frames into the file meanwhile.
        const QByteArray theirs = test::readAll(path).replace("[Frames=8]", "[Frames=8]\n");
        QVERIFY(test::writeAll(path + ".new", theirs));
        QVERIFY(::rename(QFile::encodeName(path + ".new").constData(), QFile::encodeName(path).constData()) ==
                0);

        answers_ = {QMessageBox::No};
        QVERIFY(!main->saveProject());
        QCOMPARE(questions_.size(), 1);
        QVERIFY(questions_[0].contains("shared.mrp was changed on disk"));
        QCOMPARE(test::readAll(path), theirs);
        QVERIFY(project.Modified());

        answers_ = {QMessageBox::Yes};
        QVERIFY(main->saveProject());
        QVERIFY(test::readAll(path).contains("[Frames=9]"));
        // Its own save is no change behind it: the next save asks nothing.
        run(*main, "mnuInsert");
        QVERIFY(main->saveProject());
        QCOMPARE(questions_.size(), 2);
    }

    void autosaveWritesRecoveryFilesThatSavingAndClosingRemove() {
        const QString path = copyOf("picture.mrp", "work.mrp");
        auto main = start({path}, 20);
        QVERIFY(recoveryFiles().isEmpty());
        run(*main, "mnuInsert");
        QTRY_COMPARE(recoveryFiles().size(), 1);
        QCOMPARE(recoveryFiles()[0], QString("%1-1.recovery").arg(::getpid()));
        QCOMPARE(QFileInfo(recoveryFolder()).permissions() & (QFile::ReadOther | QFile::ReadGroup),
                 QFileDevice::Permissions());
        QVERIFY(test::readAll(path).contains("[Frames=6]")); // never written over the project
        // The settings and the recent file that closing would record were written with it.
        QVERIFY(ReadWindowSettings(*OpenUserSettings()));
        QCOMPARE(ReadRecentFiles(*OpenUserSettings()).value(0), path);
        QVERIFY(main->saveProject());
        QVERIFY(recoveryFiles().isEmpty());

        // Undoing back to the saved state needs no recovery file either; a change after it does.
        run(*main, "mnuInsert");
        QTRY_COMPARE(recoveryFiles().size(), 1);
        run(*main, "mnuUndo");
        QVERIFY(recoveryFiles().isEmpty());
        run(*main, "mnuInsert");
        QTRY_COMPARE(recoveryFiles().size(), 1);
        // Closing and discarding the changes lets the recovery file go.
        answers_ = {QMessageBox::No};
        run(*main, "mnuClose");
        QVERIFY(recoveryFiles().isEmpty());
    }

    void aSecondStartRestoresTheUnsavedWorkOfAnEndedCopy() {
        const QString path = copyOf("picture.mrp", "lost.mrp");
        {
            auto main = start({path}, 20);
            run(*main, "mnuInsert");
            run(*main, "mnuInsert");
            QTRY_COMPARE(recoveryFiles().size(), 1);
            QTRY_VERIFY(!main->autosave().pending()); // both changes written
        }
        // The window is gone as after a crash: its file is left. It belongs to this process, which still
        // runs; named after a process that ended, it is offered.
        const QString left = recoveryFolder() + "/" + recoveryFiles()[0];
        const QString ended = recoveryFolder() + "/999999999-1.recovery";
        QVERIFY(QFile::rename(left, ended));
        QFile::remove(QString("%1/%2.lock").arg(recoveryFolder()).arg(::getpid()));

        recoveryChoice_ = RecoveryChoice::Later;
        start().reset();
        QCOMPARE(recoveryOffers_, 1);
        QVERIFY(QFile::exists(ended)); // decided later: offered again

        recoveryChoice_ = RecoveryChoice::Restore;
        auto main = start();
        QCOMPARE(recoveryOffers_, 2);
        QCOMPARE(main->projectWindows().size(), 1); // no untitled project beside it
        Project& project = main->activeProjectWindow()->project();
        QCOMPARE(project.FileName(), path);
        QVERIFY(project.Modified());
        QVERIFY(!project.IsNew());
        QCOMPARE(project.FrameCount(), 8);
        QVERIFY(main->activeProjectWindow()->windowTitle().endsWith("*"));
        QVERIFY(!QFile::exists(ended));
        QCOMPARE(recoveryFiles().size(), 1); // now this copy's own
        QVERIFY(main->saveProject());        // to the original path, with its picture
        QVERIFY(errors_.isEmpty());
        const QByteArray saved = test::readAll(path);
        QVERIFY(saved.contains("[Frames=8]"));
        QVERIFY(saved.contains("{Picture=logo.png"));
        QVERIFY(recoveryFiles().isEmpty());
    }

    void discardedRecoveryFilesAreGone() {
        QVERIFY(QDir().mkpath(recoveryFolder()));
        QVERIFY(QDir().mkpath(dir_->filePath("temp")));
        Project project;
        project.NewProject({}, dir_->path());
        QString error;
        auto temp = TempFolder::Open(&error, dir_->filePath("temp"));
        QVERIFY(temp);
        {
            RecoveryStore store(recoveryFolder());
            QVERIFY(store.Write(project, 7, *temp, &error));
            QVERIFY(QFile::rename(store.SlotPath(7), recoveryFolder() + "/999999998-7.recovery"));
        }
        recoveryChoice_ = RecoveryChoice::Discard;
        auto main = start();
        QCOMPARE(recoveryOffers_, 1);
        QVERIFY(recoveryFiles().isEmpty());
        QCOMPARE(main->projectWindows().size(), 1);
        QVERIFY(main->activeProjectWindow()->project().IsNew());
        QVERIFY(!main->activeProjectWindow()->project().Modified());
    }

    void undoBringsBackADeletedPictureThatAPreviewLetGo() {
        const QString path = copyOf("picture.mrp", "pic.mrp");
        auto main = start({path});
        const QString logo = main->tempFolder()->filePath("logo.png");
        main->selectObject(2);
        run(*main, "popDelete");
        QVERIFY(!test::FrameLines(*main, 1)[2].startsWith("Picture"));
        {
            // The Open dialog previews the same project, then closes.
            RenderContext context;
            context.tempDir = main->tempFolder()->path();
            std::unique_ptr<QFileDialog> dialog(MakeOpenProjectDialog(
                main.get(), dir_->path(), *main->tempFolder(), context, EnglishTexts()));
            PreviewOf(dialog.get())->showFile(path);
            QVERIFY(!PreviewOf(dialog.get())->frame().isNull());
        }
        QVERIFY(QFile::exists(logo));
        run(*main, "mnuUndo");
        QVERIFY(test::FrameLines(*main, 1)[2].startsWith("Picture"));
        QVERIFY(main->saveProject());
        QVERIFY(errors_.isEmpty());
        QVERIFY(test::readAll(path).contains("{Picture=logo.png"));
    }

    void previewPicturesGoWhenTheDialogCloses() {
        auto main = start();
        QString shown;
        {
            RenderContext context;
            context.tempDir = main->tempFolder()->path();
            std::unique_ptr<QFileDialog> dialog(MakeOpenProjectDialog(
                main.get(), dir_->path(), *main->tempFolder(), context, EnglishTexts()));
            PreviewOf(dialog.get())->showFile(sample("picture.mrp"));
            shown = main->tempFolder()->filePath("logo.png");
            QVERIFY(QFile::exists(shown));
        }
        QVERIFY(!QFile::exists(shown));
    }

    void markupInALanguageFileShowsAsText() {
        // Every text of a language file is nested tables with a picture and a link (a few levels: laid out
        // as markup, twenty would keep the program busy for minutes); the windows show it as it stands,
        // and a tool tip escapes it.
        const QDir languages(dir_->filePath("Languages"));
        QVERIFY(languages.mkpath("."));
        QByteArray markup;
        for (int i = 0; i < 4; ++i)
            markup += "<table><tr><td>";
        markup +=
            "<img src=\"" + dir_->filePath("big.png").toUtf8() + "\"><a href=\"file:///etc/passwd\">x</a>";
        QByteArray file = "priLangId=07\n";
        for (const TextEntry& entry : TextTable())
            file += QByteArray(entry.key) + "=" + markup + "\n";
        QVERIFY(test::writeAll(languages.filePath("Morlo_Markup.txt"), file));
        MainWindowOptions options;
        options.languagesFolder = languages.path();
        options.systemLanguage = 9;
        auto main = test::StartEditor(*dir_, std::move(options));
        main->chooseLanguage(7);
        int labels = 0;
        for (QWidget* widget : QApplication::allWidgets()) {
            auto* label = qobject_cast<QLabel*>(widget);
            if (!label || !label->text().contains("<table>"))
                continue;
            ++labels;
            QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->objectName()));
        }
        QVERIFY(labels > 20);
        QVERIFY(main->action("mnuSave")->toolTip().contains("&lt;table&gt;"));
        QCOMPARE(PlainToolTip("plain & simple"), QString("plain & simple"));

        // A message box shows its text and its details as text.
        bool checked = false;
        QTimer::singleShot(0, [&checked] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            for (QLabel* label : box->findChildren<QLabel*>())
                if (label->text().contains("<table>"))
                    checked = label->textFormat() == Qt::PlainText;
            box->done(QMessageBox::Ok);
        });
        ShowMessage(main.get(), QMessageBox::Critical, QString(markup), QString(markup));
        QVERIFY(checked);
    }
};

MORLO_TEST(WorkSafetyTests)
#include "work_safety_tests.moc"
