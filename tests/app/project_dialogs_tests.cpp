// The Open and Save As dialogs with their project preview, and the dialogs of BMP export.

#include "app/project_dialogs.h"
#include "app/project_preview.h"
#include "common/test_registry.h"
#include "model/temp_folder.h"
#include "render/render_context.h"
#include "window_shots.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <optional>

using namespace morlo;

namespace {
// The samples folder of the source tree, which the Open dialog is pointed at.
const QString kSamples = QStringLiteral(MORLO_SOURCE_DIR "/samples");

// Types a name into the dialog's file name field and presses its accept button.
void TypeAndAccept(QFileDialog& dialog, const QString& name) {
    // The field exists only in Qt's own, non-native file dialog.
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    QVERIFY(edit);
    edit->setText(name);
    // accept is virtual, so the file dialog's own accept still runs through the QDialog reference.
    // That accept adds the suffix and asks before overwriting.
    static_cast<QDialog&>(dialog).accept(); // what the dialog's Open or Save button does
}

// Searches only the rows directly under the list's root. It returns an invalid index while the
// folder has not been read yet or the name is absent, which callers can retry on.
QModelIndex ItemNamed(const QListView& list, const QString& name) {
    const QAbstractItemModel* model = list.model();
    for (int row = 0; row < model->rowCount(list.rootIndex()); ++row) {
        const QModelIndex item = model->index(row, 0, list.rootIndex());
        if (item.data().toString() == name)
            return item;
    }
    return {};
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // Fails when the file cannot be opened or fewer bytes than given were written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
} // namespace

class ProjectDialogTests : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Opened anew in each init and released in cleanup, so every test gets its own render temp
    // folder.
    std::optional<TempFolder> temp;
    RenderContext context;

private slots:
    void init() {
        QString error;
        // On failure the reason is left in error and printed by the check below.
        temp = TempFolder::Open(&error, dir.path());
        QVERIFY2(temp, qPrintable(error));
        context.tempDir = temp->path();
    }
    void cleanup() { temp.reset(); }

    void openDialogPreviewsTheSelectedProject() {
        std::unique_ptr<QFileDialog> dialog(MakeOpenProjectDialog(nullptr, kSamples, *temp, context));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Open Project"));
        QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
        // The preview widget and fileNameEdit exist only in the non-native dialog.
        QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
        QCOMPARE(dialog->nameFilters(), QStringList{QStringLiteral("Morlo project files (*.mrp *.lbl)")});
        // Canonical paths are compared so that symbolic links in either path do not cause a
        // mismatch.
        QCOMPARE(QDir(dialog->directory()).canonicalPath(), QDir(kSamples).canonicalPath());
        ProjectPreview* preview = PreviewOf(dialog.get());
        QVERIFY(preview);
        dialog->resize(900, 480);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));

        // A name typed into the file name field is previewed.
        const QString banner = kSamples + QStringLiteral("/banner.mrp");
        auto* nameEdit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        QVERIFY(nameEdit);
        // The typed name is resolved against the dialog's folder. A partial name such as pict
        // matches no file, and the preview then shows no size.
        nameEdit->setText(QStringLiteral("picture.mrp"));
        QCOMPARE(preview->sizeText(), QStringLiteral("300 x 100"));
        nameEdit->setText(QStringLiteral("pict"));
        QCOMPARE(preview->sizeText(), QString());

        // So is a file clicked in the list, once the folder has been read.
        auto* list = dialog->findChild<QListView*>(QStringLiteral("listView"));
        QVERIFY(list);
        QModelIndex bannerItem;
        // The file system model reads the folder asynchronously, so the lookup is retried. The
        // assignment inside the condition keeps the index it finally finds.
        QTRY_VERIFY((bannerItem = ItemNamed(*list, QStringLiteral("banner.mrp"))).isValid());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(bannerItem).center());
        QTRY_COMPARE(preview->sizeText(), QStringLiteral("468 x 60"));
        QCOMPARE(preview->frame().size(), QSize(468, 60));
        QVERIFY(preview->isVisible());
        morlo::test::GrabWindow(*dialog);

        static_cast<QDialog*>(dialog.get())->accept();
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        // The selection comes back as the absolute path in the samples folder.
        QCOMPARE(dialog->selectedFiles(), QStringList{banner});
    }

    void previewIsEmptyForFilesThatAreNotProjects() {
        ProjectPreview preview(*temp, context);
        preview.showFile(QStringLiteral(MORLO_SOURCE_DIR "/samples/banner.mrp"));
        QCOMPARE(preview.sizeText(), QStringLiteral("468 x 60"));
        const QString other = dir.filePath(QStringLiteral("notes.mrp"));
        // This file starts like a project, yet the preview must still show nothing for it.
        QVERIFY(WriteFile(other, "[Morlo Project File v.1.0]\r\n[Frames=1]\r\n"));
        for (const QString& path :
             {other, dir.path(), dir.filePath(QStringLiteral("missing.mrp")), QString()}) {
            // The banner is shown first each time, so an empty result proves the preview was
            // cleared rather than left empty.
            preview.showFile(QStringLiteral(MORLO_SOURCE_DIR "/samples/banner.mrp"));
            preview.showFile(path);
            QVERIFY2(preview.sizeText().isEmpty(), qPrintable(path));
            QVERIFY(preview.frame().isNull());
        }
    }

    void saveAsProposesThePathAndAddsTheSuffix() {
        const QString proposed = dir.filePath(QStringLiteral("untitled-1.mrp"));
        std::unique_ptr<QFileDialog> dialog(MakeSaveProjectDialog(nullptr, proposed, *temp, context));
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(dialog->nameFilters(), QStringList{QStringLiteral("Morlo project files (*.mrp)")});
        // Overwrite confirmation stays on, which saveAsAsksBeforeOverwriting relies on.
        QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite));
        QVERIFY(PreviewOf(dialog.get()));
        QCOMPARE(dialog->selectedFiles(), QStringList{proposed});
        dialog->show();
        // A name typed without a suffix is saved with .mrp added.
        TypeAndAccept(*dialog, QStringLiteral("holiday"));
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(dialog->selectedFiles(), QStringList{dir.filePath(QStringLiteral("holiday.mrp"))});
    }

    void saveAsAsksBeforeOverwriting_data() {
        QTest::addColumn<bool>("overwrite");
        QTest::newRow("no") << false;
        QTest::newRow("yes") << true;
    }
    void saveAsAsksBeforeOverwriting() {
        QFETCH(bool, overwrite);
        const QString existing = dir.filePath(QStringLiteral("banner.mrp"));
        QVERIFY(WriteFile(existing, "old"));
        std::unique_ptr<QFileDialog> dialog(MakeSaveProjectDialog(nullptr, existing, *temp, context));
        dialog->show();
        QString question;
        // Posted before accept because the question box runs its own event loop inside accept. The
        // timer fires within that loop, finds the active box and answers it.
        QTimer::singleShot(0, dialog.get(), [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            question = box->text();
            box->button(overwrite ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        TypeAndAccept(*dialog, QStringLiteral("banner.mrp"));
        QVERIFY2(question.contains(QStringLiteral("banner.mrp")), qPrintable(question));
        QCOMPARE(dialog->result(), int(overwrite ? QDialog::Accepted : QDialog::Rejected));
        // Answering No keeps the dialog open for another name, and its result stays Rejected.
        QCOMPARE(dialog->isVisible(), !overwrite);
    }

    void bmpDialogProposesTheFrameFileAndAddsTheSuffix() {
        const QString proposed = dir.filePath(QStringLiteral("banner-3.bmp"));
        std::unique_ptr<QFileDialog> dialog(MakeBmpSaveDialog(nullptr, proposed));
        QCOMPARE(dialog->nameFilters(), QStringList{QStringLiteral("BMP (*.bmp)")});
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite));
        // The BMP dialog has no project preview.
        QVERIFY(!PreviewOf(dialog.get()));
        QCOMPARE(dialog->selectedFiles(), QStringList{proposed});
        dialog->show();
        morlo::test::GrabWindow(*dialog);
        TypeAndAccept(*dialog, QStringLiteral("frame"));
        QCOMPARE(dialog->selectedFiles(), QStringList{dir.filePath(QStringLiteral("frame.bmp"))});
    }

    void folderBrowserChoosesAFolder() {
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("out")));
        std::unique_ptr<QFileDialog> dialog(MakeExportFolderDialog(nullptr, dir.path()));
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Select folder:"));
        QCOMPARE(dialog->fileMode(), QFileDialog::Directory);
        QVERIFY(dialog->testOption(QFileDialog::ShowDirsOnly));
        dialog->show();
        morlo::test::GrabWindow(*dialog);
        // Typing a subfolder's name and accepting selects that folder itself, not the current one.
        TypeAndAccept(*dialog, QStringLiteral("out"));
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        QCOMPARE(dialog->selectedFiles(), QStringList{dir.filePath(QStringLiteral("out"))});
    }
};

MORLO_TEST(ProjectDialogTests)
#include "project_dialogs_tests.moc"
