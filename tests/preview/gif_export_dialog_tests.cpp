// The GIF export dialog: its controls, how it shows a frame's settings, what it reports, and "Save GIF...".

#include "app/window_shots.h"
#include "color/color_button.h"
#include "common/file_helpers.h"
#include "common/program_run.h"
#include "common/test_registry.h"
#include "document/color_rules.h"
#include "document/frame_rules.h"
#include "gif/gif_writer.h"
#include "model/default_lines.h"
#include "model/object_line.h"
#include "output/sample_animation.h"
#include "preview/gif_export_dialog.h"
#include "preview_test_support.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using namespace morlo;

namespace {

// Replies the test sets before an action and records of what the dialog asked: savePath is what
// the save dialog returns, left empty to stand for a cancelled dialog, color is the picker's
// answer with no value for Cancel, and pickedFrom stays -1 until the picker is opened.
struct Answers {
    QString savePath;
    QStringList proposed;
    QStringList information;
    QStringList errors;
    std::optional<int> color;
    int pickedFrom = -1;
};

// Each callback captures answers by reference, so the Answers must outlive every dialog built from
// these services; error joins message and details with " | " so one string can be compared, and
// pickColor records the colour the picker started from.
GifWindowServices Services(Answers& answers) {
    GifWindowServices services;
    services.saveGifPath = [&answers](const QString& proposed) {
        answers.proposed << proposed;
        return answers.savePath;
    };
    services.information = [&answers](const QString& message) { answers.information << message; };
    services.error = [&answers](const QString& message, const QString& details) {
        answers.errors << message + " | " + details;
    };
    services.pickColor = [&answers](int current) {
        answers.pickedFrom = current;
        return answers.color;
    };
    return services;
}

// Looks a child up by object name and type; the result is null when no such child exists, which is
// why the control loop below checks it before use.
template <class T> T* Control(const QWidget& window, const char* name) {
    return window.findChild<T*>(QLatin1String(name));
}

} // namespace

class GifExportDialogTests : public QObject {
    Q_OBJECT

private slots:
    // The dialog is a fixed-size tool window that stays on top, at least 182 by 226; every listed
    // button must exist and carry either visible text or an accessible name, so buttons without
    // text are still named.
    void controlsAndWindowKind() {
        Answers answers;
        GifExportDialog dialog(Services(answers));
        QCOMPARE(dialog.objectName(), QStringLiteral("frmGIFexport"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral(" GIF Export"));
        QVERIFY(dialog.width() >= 182 && dialog.height() >= 226);
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        QVERIFY(dialog.windowFlags().testFlag(Qt::Tool));
        QVERIFY(dialog.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        for (const char* name : {"RB_256", "RB_128", "RB_64", "RB_32", "RB_16", "RB_8", "CHB_Loop5",
                                 "CHB_Transp5", "BTN_TranspColor5", "CHB_SmallerFile5", "btnCreateGIF",
                                 "btnSaveGIF", "btnSaveWebP", "btnSaveAPNG"}) {
            auto* control = Control<QAbstractButton>(dialog, name);
            QVERIFY2(control, name);
            QVERIFY2(!control->text().isEmpty() || !control->accessibleName().isEmpty(), name);
        }
        QCOMPARE(Control<QLabel>(dialog, "L_TranspColor5")->buddy(),
                 Control<QWidget>(dialog, "BTN_TranspColor5"));
        // A fresh dialog has 256 colours chosen and Create GIF enabled, while Save GIF stays
        // disabled as long as no animation is set.
        QVERIFY(Control<QRadioButton>(dialog, "RB_256")->isChecked());
        QVERIFY(Control<QPushButton>(dialog, "btnCreateGIF")->isEnabled());
        QVERIFY(!Control<QPushButton>(dialog, "btnSaveGIF")->isEnabled());
        QCOMPARE(Control<QPushButton>(dialog, "btnCreateGIF")->text(), QStringLiteral("Create GIF"));
        dialog.show();
        // Once shown, no label may be clipped and each button with text must be at least as wide
        // as its size hint, so no caption is cut.
        QCOMPARE(morlo::test::ClippedLabels(dialog), QStringList());
        for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
            if (!button->text().isEmpty())
                QVERIFY2(button->width() >= button->sizeHint().width(), qPrintable(button->objectName()));
        }
        morlo::test::GrabWindow(dialog);
    }

    // Each row is a frame line and the controls it should leave set; the third row's MaxColors=100
    // matches no radio button, so the choice the earlier line made (8 colours) must stay.
    void showsTheFrameSettingsWithoutReportingThem_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("loop");
        QTest::addColumn<bool>("transparent");
        QTest::addColumn<QString>("radio");
        const QString kind = "Main Background,W=468,H=60,";
        QTest::newRow("all set") << kind + "Loop=1,Transp=1,TrColor=255,MaxColors=32,SmallerFile=1" << true
                                 << true << "RB_32";
        QTest::newRow("none set") << kind + "Loop=0,Transp=0,TrColor=255,MaxColors=8" << false << false
                                  << "RB_8";
        QTest::newRow("other count keeps the choice")
            << kind + "Loop=1,MaxColors=100" << true << false << "RB_8";
    }
    void showsTheFrameSettingsWithoutReportingThem() {
        QFETCH(QString, line);
        QFETCH(bool, loop);
        QFETCH(bool, transparent);
        QFETCH(QString, radio);
        Answers answers;
        GifExportDialog dialog(Services(answers));
        dialog.show();
        QSignalSpy reports(&dialog, &GifExportDialog::controlChanged);
        // Showing a line with MaxColors=8 first gives the third row a previous choice to keep;
        // neither call may emit controlChanged, since only the user's changes are reported.
        dialog.ShowFrameFields("Main Background,MaxColors=8");
        dialog.ShowFrameFields(line);
        QCOMPARE(reports.count(), 0);
        QCOMPARE(Control<QCheckBox>(dialog, "CHB_Loop5")->isChecked(), loop);
        QCOMPARE(Control<QCheckBox>(dialog, "CHB_Transp5")->isChecked(), transparent);
        // The smaller file is chosen only where the line says so; older lines lack the key.
        QCOMPARE(Control<QCheckBox>(dialog, "CHB_SmallerFile5")->isChecked(), line.contains("SmallerFile=1"));
        // The transparent colour button and its label are enabled only with Transp=1, and only
        // then does the button hold a colour; otherwise color() is empty.
        auto* button = Control<ColorButton>(dialog, "BTN_TranspColor5");
        QCOMPARE(button->isEnabled(), transparent);
        QCOMPARE(Control<QLabel>(dialog, "L_TranspColor5")->isEnabled(), transparent);
        QCOMPARE(button->color(), transparent ? std::optional<int>(255) : std::nullopt);
        QVERIFY(Control<QRadioButton>(dialog, qPrintable(radio))->isChecked());
    }

    // Clicks are ignored until the dialog has been shown; after that each user change emits one
    // controlChanged with the control's name and new value, in order, and a cancelled colour pick
    // emits nothing and keeps the colour picked before.
    void reportsWhatTheUserChanges() {
        Answers answers;
        GifExportDialog dialog(Services(answers));
        QSignalSpy reports(&dialog, &GifExportDialog::controlChanged);
        QVERIFY(dialog.NotShownYet());
        Control<QCheckBox>(dialog, "CHB_Loop5")->click(); // not shown yet: ignored
        QCOMPARE(reports.count(), 0);

        dialog.show();
        QVERIFY(!dialog.NotShownYet());
        // Loop=0 and Transp=1 here, so the clicks below report Loop as true and Transp as false;
        // TrColor is the colour the picker is opened with, as pickedFrom checks.
        dialog.ShowFrameFields("Main Background,Loop=0,Transp=1,TrColor=16777215,MaxColors=256");
        Control<QCheckBox>(dialog, "CHB_Loop5")->click();
        Control<QRadioButton>(dialog, "RB_16")->click();
        Control<QCheckBox>(dialog, "CHB_Transp5")->click();
        Control<QCheckBox>(dialog, "CHB_SmallerFile5")->click();
        answers.color = ColorFromRgbHex(0x00FF00);
        Control<QPushButton>(dialog, "BTN_TranspColor5")->click();
        QCOMPARE(answers.pickedFrom, 16777215);
        answers.color.reset(); // Cancel
        Control<QPushButton>(dialog, "BTN_TranspColor5")->click();
        QCOMPARE(Control<ColorButton>(dialog, "BTN_TranspColor5")->color(), std::optional<int>(0x00FF00));

        // Each spy entry holds the control name and the value; pairing them lets the whole
        // sequence be compared at once.
        QList<QPair<QString, QVariant>> seen;
        for (const QList<QVariant>& report : reports)
            seen << qMakePair(report[0].toString(), report[1]);
        const QList<QPair<QString, QVariant>> expected = {{"CHB_Loop5", true},
                                                          {"RB_16", true},
                                                          {"CHB_Transp5", false},
                                                          {"CHB_SmallerFile5", true},
                                                          {"BTN_TranspColor5", 0x00FF00}};
        QCOMPARE(seen, expected);

        // The frame-level rules take these reports as they come.
        QString line = ReplaceValue(DefaultBackgroundLine(), "Transp=", 1);
        // Folding the reports into a default line in the order they came must leave each one
        // handled; starting from Transp=1 lets the Transp report turn it off.
        for (const auto& [source, value] : seen) {
            const FrameChange change = ApplyFrameControl(source, line, value);
            QVERIFY2(change.handled, qPrintable(source));
            line = change.line;
        }
        QCOMPARE(DecodeInt(line, "Loop"), 1);
        QCOMPARE(DecodeInt(line, "MaxColors"), 16);
        QCOMPARE(DecodeInt(line, "SmallerFile"), 1);
        QCOMPARE(DecodeInt(line, "Transp"), 0);
        QCOMPARE(DecodeInt(line, "TrColor"), 0x00FF00);

        // Create GIF emits createGifRequested once per click.
        QSignalSpy create(&dialog, &GifExportDialog::createGifRequested);
        Control<QPushButton>(dialog, "btnCreateGIF")->click();
        QCOMPARE(create.count(), 1);
    }

    // The smaller file's quality slider and budget field: labelled, showing the project's values (the
    // default quality and "off" when the line has none), enabled only with the smaller file, and reporting
    // what the user sets in the form the frame-level rules take.
    void qualityAndBudget() {
        Answers answers;
        GifExportDialog dialog(Services(answers));
        dialog.show();
        auto* slider = Control<QSlider>(dialog, "TB_Quality5");
        auto* value = Control<QLabel>(dialog, "L_QualityValue5");
        auto* budget = Control<QSpinBox>(dialog, "UD_FitUnder5");
        QVERIFY(slider && value && budget);
        QCOMPARE(Control<QLabel>(dialog, "L_Quality5")->buddy(), slider);
        QCOMPARE(Control<QLabel>(dialog, "L_FitUnder5")->buddy(), budget);
        QCOMPARE(Control<QLabel>(dialog, "L_Quality5")->text(), QString("Quality"));
        QCOMPARE(slider->minimum(), 0);
        QCOMPARE(slider->maximum(), 100);

        QSignalSpy reports(&dialog, &GifExportDialog::controlChanged);
        // Without a SmallerFile key both controls are disabled and show the defaults, the slider
        // 70 and the budget "off"; stepping the budget up from this state gives 10 below.
        dialog.ShowFrameFields("Main Background,W=468,H=60,MaxColors=256");
        QCOMPARE(slider->value(), 70);
        QCOMPARE(value->text(), QString("70"));
        QCOMPARE(value->accessibleDescription(), QString("Quality"));
        QCOMPARE(budget->text(), QString("off"));
        QVERIFY(!slider->isEnabled() && !budget->isEnabled());
        // MaxBytes is shown in kB of 1000 bytes: 150000 bytes gives the value 150 shown as "150
        // kB", the unit the reports at the end are converted back from (10 becomes 10000).
        dialog.ShowFrameFields("Main Background,W=468,H=60,SmallerFile=1,Quality=35,MaxBytes=150000");
        QCOMPARE(reports.count(), 0);
        QCOMPARE(slider->value(), 35);
        QCOMPARE(value->text(), QString("35"));
        QCOMPARE(budget->value(), 150);
        QCOMPARE(budget->text(), QString("150 kB"));
        // The budget chooses the quality: the slider rests while there is one.
        QVERIFY(!slider->isEnabled() && budget->isEnabled());
        // Without MaxBytes the budget is off, so the slider sets the quality and is enabled.
        dialog.ShowFrameFields("Main Background,W=468,H=60,SmallerFile=1,Quality=35");
        QVERIFY(slider->isEnabled() && budget->isEnabled());
        QCOMPARE(morlo::test::ClippedLabels(dialog), QStringList());
        morlo::test::GrabWindow(dialog);

        // A page step moves the quality by 10 here, 35 to 45, and the label follows; raising the
        // budget from off gives 10 kB and disables the slider again.
        slider->triggerAction(QAbstractSlider::SliderPageStepAdd);
        QCOMPARE(value->text(), QString("45"));
        budget->stepUp();
        QVERIFY(!slider->isEnabled());
        // Clearing the smaller file disables both controls; only these three user actions are
        // reported, none of the ShowFrameFields calls.
        Control<QCheckBox>(dialog, "CHB_SmallerFile5")->click();
        QVERIFY(!slider->isEnabled() && !budget->isEnabled());
        QList<QPair<QString, QVariant>> seen;
        for (const QList<QVariant>& report : reports)
            seen << qMakePair(report[0].toString(), report[1]);
        const QList<QPair<QString, QVariant>> expected = {
            {"TB_Quality5", 45}, {"UD_FitUnder5", 10}, {"CHB_SmallerFile5", false}};
        QCOMPARE(seen, expected);
        // Applied to a default line, the reports store quality 45 and a budget of 10 kB as 10000
        // bytes.
        QString line = DefaultBackgroundLine();
        for (const auto& [source, reported] : seen)
            line = ApplyFrameControl(source, line, reported).line;
        QCOMPARE(StoredQuality(line), 45);
        QCOMPARE(StoredBudgetBytes(line), 10000);
    }

    // While a project is open, close() is refused and the dialog stays visible; once
    // setProjectOpen(false) is called, closing succeeds.
    void refusesToCloseWhileAProjectIsOpen() {
        Answers answers;
        GifExportDialog dialog(Services(answers));
        dialog.setProjectOpen(true);
        dialog.show();
        QVERIFY(!dialog.close());
        QVERIFY(dialog.isVisible());
        dialog.setProjectOpen(false);
        QVERIFY(dialog.close());
    }

    // The saved file holds exactly the bytes of the animation on show.
    void savesTheAnimationShown() {
        QTemporaryDir dir;
        Answers answers;
        GifExportDialog dialog(Services(answers));
        GifOutput output;
        morlo::test::BuildAnimation(output, 20, 10, 3, 9);
        output.GIFFileName = dir.filePath("banner.gif");
        dialog.setOutput(&output);
        dialog.setPreviewShown(true);

        dialog.btnSaveGIFClick(); // cancelled
        // The save dialog is offered the output's GIFFileName as the proposed path; with savePath
        // still empty the save counts as cancelled, writing no file and showing no message.
        QCOMPARE(answers.proposed, QStringList{dir.filePath("banner.gif")});
        QVERIFY(!QFile::exists(dir.filePath("banner.gif")));
        QVERIFY(answers.information.isEmpty() && answers.errors.isEmpty());

        // An existing file is overwritten with exactly the writer's bytes for OutputGIF, and the
        // success message names only the file, not its folder.
        answers.savePath = dir.filePath("chosen.gif");
        QVERIFY(morlo::test::writeAll(answers.savePath, "old"));
        Control<QPushButton>(dialog, "btnSaveGIF")->click();
        QCOMPARE(morlo::test::readAll(answers.savePath),
                 gif::test::toQByteArray(gif::WriteGIF(output.OutputGIF)));
        QCOMPARE(answers.information, QStringList{"The file chosen.gif has been successfully created!"});
        QVERIFY(answers.errors.isEmpty());
    }

    // "Save as WebP..." and "Save as APNG..." build their file from the frames of the animation on show
    // (what the output tests decode and compare) on a worker thread, with the progress window; a failed
    // build says why and writes nothing, a cancelled one says nothing.
    void savesWebpAndApngOfTheAnimationShown() {
        // The sample's built animation supplies output.source, which the WebP and APNG files are
        // built from; their buttons are enabled only while the preview is shown.
        test::SampleAnimation sample("banner.mrp");
        QVERIFY2(sample.error.isEmpty(), qPrintable(sample.error));
        QVERIFY(sample.output.source);
        QTemporaryDir dir;
        Answers answers;
        GifWindowServices services = Services(answers);
        QStringList proposed;
        QString chosen;
        // Records the proposed file name and returns chosen, empty at first to stand for a
        // cancelled dialog.
        services.saveAnimationPath = [&](const QString& path, AnimationFormat) {
            proposed << QFileInfo(path).fileName();
            return chosen;
        };
        QWidget owner;
        GifExportDialog dialog(services, &owner);
        dialog.setOutput(&sample.output);
        dialog.setPreviewShown(false);
        QVERIFY(!Control<QPushButton>(dialog, "btnSaveWebP")->isEnabled());
        dialog.setPreviewShown(true);
        QVERIFY(Control<QPushButton>(dialog, "btnSaveAPNG")->isEnabled());
        QCOMPARE(Control<QPushButton>(dialog, "btnSaveWebP")->text(), QStringLiteral("Save as WebP..."));

        // The proposed name takes the GIF's base name with the format's suffix, banner.webp here
        // and banner.png for APNG, whose suffix is png.
        dialog.saveAnimation(AnimationFormat::WebP); // the save dialog cancelled
        QCOMPARE(proposed, QStringList{"banner.webp"});
        QVERIFY(answers.information.isEmpty() && answers.errors.isEmpty());

        // Each saved file must equal what BuildAnimationFile makes from the same source with a
        // default request of that format.
        for (const AnimationFormat format : {AnimationFormat::WebP, AnimationFormat::Apng}) {
            chosen = dir.filePath("chosen." + AnimationFileSuffix(format));
            Control<QPushButton>(dialog, format == AnimationFormat::WebP ? "btnSaveWebP" : "btnSaveAPNG")
                ->click();
            AnimationFileRequest request;
            request.format = format;
            QCOMPARE(morlo::test::readAll(chosen), BuildAnimationFile(*sample.output.source, request).bytes);
        }
        QCOMPARE(proposed.last(), QStringLiteral("banner.png"));
        QCOMPARE(answers.information, (QStringList{"The file chosen.webp has been successfully created!",
                                                   "The file chosen.png has been successfully created!"}));
        // The progress window is a descendant of the dialog's owner and must be hidden again once
        // the saves end.
        QVERIFY(owner.findChild<QWidget*>("frmAnimationProgress")->isHidden());

        AnimationFileResult answer;
        answer.error = QStringLiteral("The frames could not be built.");
        // Replacing buildAnimation with a stub that returns answer reaches the failure paths
        // without building frames: an error is reported with the file name and the reason, joined
        // by " | " in the error service.
        services.buildAnimation = [&](const OutputSource&, AnimationFileRequest) { return answer; };
        GifExportDialog failing(services);
        failing.setOutput(&sample.output);
        chosen = dir.filePath("kept.webp");
        QVERIFY(morlo::test::writeAll(chosen, "previous"));
        failing.saveAnimation(AnimationFormat::WebP);
        QCOMPARE(answers.errors,
                 QStringList{"The file kept.webp could not be written. | The frames could not be built."});
        answer.error.clear();
        // A cancelled build reports nothing new, and neither result touches the existing
        // kept.webp.
        answer.cancelled = true;
        failing.saveAnimation(AnimationFormat::WebP);
        QCOMPARE(answers.errors.size(), 1);
        QCOMPARE(answers.information.size(), 2);
        QCOMPARE(morlo::test::readAll(chosen), QByteArray("previous"));
    }

    // The WebP of a smaller file is lossy at the quality the file was built at, and libwebp's own tool
    // reads it so; its APNG stays lossless. The WebP of the exact animation is lossless (above).
    void webpOfASmallerFileIsLossyAtItsQuality() {
        // Building the smaller file at quality 40 records 40 on the output; the saved WebP must
        // equal a request with quality 40 and the APNG one with no quality.
        test::OpenedSample sample("picture.mrp");
        QVERIFY2(sample.error.isEmpty(), qPrintable(sample.error));
        CreateGifRequest smaller;
        smaller.smallerFile = true;
        smaller.quality = 40;
        QVERIFY(CreateGIF(sample.project, sample.output, *sample.temp, smaller).ok);
        QCOMPARE(sample.output.quality, 40);
        QTemporaryDir dir;
        Answers answers;
        GifWindowServices services = Services(answers);
        QString chosen;
        services.saveAnimationPath = [&](const QString&, AnimationFormat) { return chosen; };
        QWidget owner;
        GifExportDialog dialog(services, &owner);
        dialog.setOutput(&sample.output);
        dialog.setPreviewShown(true);
        for (const AnimationFormat format : {AnimationFormat::WebP, AnimationFormat::Apng}) {
            chosen = dir.filePath("smaller." + AnimationFileSuffix(format));
            dialog.saveAnimation(format);
            AnimationFileRequest request;
            request.format = format;
            if (format == AnimationFormat::WebP)
                request.quality = 40;
            QCOMPARE(morlo::test::readAll(chosen), BuildAnimationFile(*sample.output.source, request).bytes);
        }
        QVERIFY2(answers.errors.isEmpty(), qPrintable(answers.errors.join('\n')));
        // webpmux -info lists each frame; the line of frame 1 must say lossy and no line may say
        // lossless.
        const test::ProgramRun info = test::runProgram("webpmux", {"-info", dir.filePath("smaller.webp")});
        QCOMPARE(info.status, 0);
        QVERIFY2(info.out.contains(QRegularExpression(R"(\n\s*1:.*\blossy\b)")), qPrintable(info.out));
        QVERIFY2(!info.out.contains("lossless"), qPrintable(info.out));
    }

    // A failure is reported with its reason, never as success, and the previous file survives it.
    void saveFailuresSayWhyAndKeepTheOldFile() {
        // Saving into a folder that does not exist fails with the file name and a reason after " |
        // ".
        QTemporaryDir dir;
        Answers answers;
        GifExportDialog dialog(Services(answers));
        GifOutput output;
        morlo::test::BuildAnimation(output, 4, 4, 1, 3);
        dialog.setOutput(&output);

        answers.savePath = dir.filePath("missing/out.gif");
        dialog.btnSaveGIFClick();
        QCOMPARE(answers.errors.size(), 1);
        QVERIFY2(answers.errors[0].startsWith("The file out.gif could not be written. | "),
                 qPrintable(answers.errors[0]));

        answers.savePath = dir.filePath("kept.gif");
        QVERIFY(morlo::test::writeAll(answers.savePath, "previous"));
        output.OutputGIF.frame(0).pixels[0] = 200; // beyond the table: the writer refuses the animation
        // The writer's error text becomes the details, the old file keeps its content, and no
        // success message appears for either failure.
        dialog.btnSaveGIFClick();
        QCOMPARE(answers.errors.size(), 2);
        QVERIFY2(answers.errors[1].endsWith("| Color not in color table"), qPrintable(answers.errors[1]));
        QCOMPARE(morlo::test::readAll(answers.savePath), QByteArray("previous"));
        QVERIFY(answers.information.isEmpty());
    }
};

MORLO_TEST(GifExportDialogTests)
#include "gif_export_dialog_tests.moc"
