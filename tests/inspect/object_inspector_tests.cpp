// The object inspector driven as a user drives it, offscreen: typing into fields and leaving them, the spin
// buttons, check boxes, colour and picture buttons, and the canvas's layer events. Checks are made on the
// project's lines, not on pixels.

#include "color/color_button.h"
#include "common/test_registry.h"
#include "document/project.h"
#include "inspect/apply_arrow.h"
#include "inspect/field_typing.h"
#include "inspect/number_field.h"
#include "inspect/object_inspector.h"
#include "model/default_lines.h"
#include "model/object_line.h"
#include "model/temp_folder.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <deque>

using namespace morlo;

namespace {

// Watches the project so a test can count how often its caption is set; init zeroes the count once
// setup is done, so only the test's own edits are counted.
class CaptionCounter : public ProjectObserver {
public:
    int modifications = 0; // every SetModified of a project with a file name sets the caption
    void captionChanged(const QString&) override { ++modifications; }
};

// Packs red into the low byte, green into the next and blue into bits 16 to 23; Rgb(255, 171, 171)
// is 255 + 171·256 + 171·65536 = 11250687.
int Rgb(int r, int g, int b) {
    return r | (g << 8) | (b << 16);
}

} // namespace

// Each test gets a new temporary folder and project, and an inspector whose colour, font and
// picture dialogs are replaced by answers the test sets beforehand.
class ObjectInspectorTests : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> dir_;
    // Opened inside dir_'s path, so cleanup resets it before dir_ removes that directory.
    std::optional<TempFolder> temp_;
    CaptionCounter observer_;
    std::unique_ptr<Project> project_;
    std::unique_ptr<ObjectInspector> inspector_;
    // Answers for the colour picker, taken front first; when the queue is empty the picker answers
    // with no colour.
    std::deque<int> colors_;
    // Returned as is by the picture chooser; loadingAPicture sets it to empty, to a file that is
    // no picture, then to a real image.
    QString picturePath_;

    // Adds an object line under the border of the live frame, draws it and shows it in the inspector.
    int add(const QString& line) {
        LayerStack& view = project_->LiveFrame();
        const int top = view.addLayer();
        // The index from addLayer is the new top layer; moving it one place down keeps the border
        // last, which borderColourSetsHighlightAndShadow relies on when it takes count() - 1.
        view.moveLayer(top, top - 1);
        const int index = top - 1;
        view.layer(index).name = line;
        // The layer is drawn from its line, so its position and drawn size agree with the line
        // before the inspector reads them.
        project_->RepaintLayerAt(index);
        select(index);
        return index;
    }
    void select(int index) {
        // The inspector fills from the live frame's current layer, so the layer is chosen before
        // ShowProperties.
        project_->LiveFrame().setCurrentLayer(index);
        inspector_->ShowProperties();
    }
    QString line(int index) const { return project_->LiveFrame().layer(index).name; }
    // A missing control ends the whole run with its name instead of handing a null pointer to the
    // test.
    template <class T = QWidget> T* find(const char* name) const {
        T* widget = inspector_->findChild<T*>(QLatin1String(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }
    void type(const char* field, const QString& text) { test::TypeInto(find<QLineEdit>(field), text); }
    void leave(const char* field) { test::LeaveField(find(field)); }

private slots:
    void init() {
        dir_ = std::make_unique<QTemporaryDir>();
        QString error;
        // Open reports a failure through `error`, and QVERIFY2 shows that text if no folder comes
        // back.
        temp_ = TempFolder::Open(&error, dir_->path());
        QVERIFY2(temp_, qPrintable(error));
        project_ = std::make_unique<Project>(&observer_);
        project_->NewProject({}, dir_->path());
        RenderContext context;
        context.tempDir = temp_->path();
        project_->SetRenderContext(context);
        InspectorServices services;
        services.pickColor = [this](int) -> std::optional<int> {
            if (colors_.empty())
                return std::nullopt;
            const int color = colors_.front();
            colors_.pop_front();
            return color;
        };
        // The font dialog always answers with no font.
        services.pickFont = [](const QFont&) { return std::optional<QFont>(); };
        services.choosePicture = [this] { return picturePath_; };
        // Points into temp_, which cleanup resets only after the inspector is gone.
        services.temp = &*temp_;
        inspector_ = std::make_unique<ObjectInspector>(services);
        inspector_->setProject(project_.get());
        // Shown so that the visibility checks on groups and the close test see a real window.
        inspector_->show();
        // Setting up the project and the inspector may already have set the caption; counting
        // starts from here.
        observer_.modifications = 0;
    }
    void cleanup() {
        inspector_.reset();
        project_.reset();
        temp_.reset();
        dir_.reset();
    }

    // The field's upper limit of 2000 is applied while typing: the line, the layer's position and
    // the field all hold 2000, and a minus typed after the digits is refused.
    void typingIntoLeftIsLimitedAtOnce() {
        const int i = add(NewObjectLine(ObjectKind::Ellipse));
        type("E_Left1", "5000");
        QCOMPARE(find<QLineEdit>("E_Left1")->text(), QStringLiteral("2000"));
        QCOMPARE(DecodeInt(line(i), "X"), 2000);
        QCOMPARE(project_->LiveFrame().layer(i).position.x(), 2000);
        QTest::keyClicks(find<QLineEdit>("E_Left1"), "-");
        QCOMPARE(find<QLineEdit>("E_Left1")->text(), QStringLiteral("2000"));
        QVERIFY(project_->Modified());
    }

    // An empty field stores the default width of 10 at once, and leaving the field shows that
    // value.
    void emptyingWidthStoresTheDefault() {
        const int i = add(NewObjectLine(ObjectKind::Ellipse));
        type("E_Width1", "");
        QCOMPARE(DecodeInt(line(i), "W"), 10);
        leave("E_Width1");
        QCOMPARE(find<QLineEdit>("E_Width1")->text(), QStringLiteral("10"));
        // A width below the spin's minimum is raised to it when the field is left.
        type("E_Width1", "1");
        QCOMPARE(DecodeInt(line(i), "W"), 1);
        leave("E_Width1");
        QCOMPARE(find<QLineEdit>("E_Width1")->text(), QStringLiteral("2"));
        QCOMPARE(DecodeInt(line(i), "W"), 2);
    }

    // Typing "000" already stores 0; only the field's text is tidied, when focus leaves it.
    void leadingZerosGoWhenLeaving() {
        const int i = add(NewObjectLine(ObjectKind::Ellipse));
        type("E_Transp1", "000");
        QCOMPARE(DecodeInt(line(i), "Transp"), 0);
        leave("E_Transp1");
        QCOMPARE(find<QLineEdit>("E_Transp1")->text(), QStringLiteral("0"));
        QCOMPARE(DecodeInt(line(i), "Transp"), 0);
    }

    // Changing only the height writes the width field as well: a shape wider than the range shrinks to it.
    void heightWritesTheShownWidth() {
        // The field shows at most 1000, but the line keeps 1200 until an edit; typing the height
        // writes both fields, so W becomes 1000.
        const int i = add(ReplaceValue(NewObjectLine(ObjectKind::Rectangle), "W=", 1200));
        QCOMPARE(find<QLineEdit>("E_Width1")->text(), QStringLiteral("1000"));
        QCOMPARE(DecodeInt(line(i), "W"), 1200);
        type("E_Height1", "30");
        QCOMPARE(DecodeInt(line(i), "W"), 1000);
        QCOMPARE(DecodeInt(line(i), "H"), 30);
    }

    // The field shows the text with plain commas, while the line keeps each comma as =&#130;; only
    // the part from Txt= on is checked, head being everything before it.
    void textFieldWithCommas() {
        const QString stored = ReplaceText(NewObjectLine(ObjectKind::Text), "a,b");
        const int i = add(stored);
        auto* field = find<QLineEdit>("E_Text2");
        QCOMPARE(field->text(), QStringLiteral("a,b"));
        field->setFocus();
        // Moves the cursor to the end without selecting, so the keys append ",c" rather than
        // replace the text.
        field->end(false);
        QTest::keyClicks(field, ",c");
        const QString head = stored.left(stored.indexOf("Txt="));
        QCOMPARE(line(i), head + "Txt=a=&#130;b=&#130;c");
    }

    void borderColourSetsHighlightAndShadow() {
        // The border is the last layer of the frame, and the inspector's Tag is that layer's
        // index.
        const int border = project_->LiveFrame().count() - 1;
        select(border);
        QVERIFY(find<QGroupBox>("grBorders")->isVisible());
        QVERIFY(find<QGroupBox>("grBackground")->isVisible());
        QVERIFY(!find<QGroupBox>("grEllipse")->isVisible());
        QCOMPARE(find<QComboBox>("CB_Objects")->currentIndex(), 0);
        QCOMPARE(inspector_->Tag(), border);
        // The colour button stays disabled until AddBorders is ticked, while its apply arrow is
        // enabled regardless.
        QVERIFY(!find("BTN_Color4")->isEnabled());
        QVERIFY(find("Apply_Color4")->isEnabled());

        QTest::mouseClick(find<QCheckBox>("CHB_AddBorders4"), Qt::LeftButton);
        QCOMPARE(DecodeInt(line(border), "AddBorders"), 1);
        QVERIFY(find("BTN_Color4")->isEnabled());
        // One picked colour fills three keys: Col1 takes red as picked, Col2 and Col3 take the
        // lighter and darker shades that the two buttons then show.
        colors_ = {Rgb(255, 0, 0)};
        QTest::mouseClick(find<QPushButton>("BTN_Color4"), Qt::LeftButton);
        QCOMPARE(DecodeInt(line(border), "Col1"), Rgb(255, 0, 0));
        QCOMPARE(DecodeInt(line(border), "Col2"), Rgb(255, 171, 171));
        QCOMPARE(DecodeInt(line(border), "Col3"), Rgb(168, 0, 0));
        QCOMPARE(find<ColorButton>("BTN_HighLight4")->color(), std::optional<int>(Rgb(255, 171, 171)));
        QCOMPARE(find<ColorButton>("BTN_Shadow4")->color(), std::optional<int>(Rgb(168, 0, 0)));
        // The background group writes line 0 while the border is inspected.
        QTest::mouseClick(find<QCheckBox>("CHB_AddGradient4"), Qt::LeftButton);
        QCOMPARE(DecodeInt(line(0), "AddGrad"), 1);
        QVERIFY(!find("BTN_bckgrCol4")->isEnabled());
    }

    // A spin click reports the spin first (which only marks the project modified), then its field.
    void spinClickReachesTheHandlerTwice() {
        const int i = add(NewObjectLine(ObjectKind::Ellipse));
        auto* spin = find<UpDown>("UD_Angle1");
        bool lineUnchangedAtSpin = false;
        int modifiedAtSpin = -1;
        // Runs on the spin's own signal, before the field is written, and records the line and the
        // caption count at that moment.
        connect(spin, &UpDown::changing, this, [&] {
            lineUnchangedAtSpin = DecodeInt(line(i), "Angle") == 0;
            modifiedAtSpin = observer_.modifications;
        });
        // The first tool button in the spin is taken as the up button.
        QToolButton* up = spin->findChildren<QToolButton*>().value(0);
        QTest::mouseClick(up, Qt::LeftButton);
        QVERIFY(lineUnchangedAtSpin);
        // The spin's report makes the first caption change and the field's write makes the second,
        // which also turns Angle from 0 into 1.
        QCOMPARE(modifiedAtSpin, 1);
        QCOMPARE(observer_.modifications, 2);
        QCOMPARE(DecodeInt(line(i), "Angle"), 1);
        QCOMPARE(find<QLineEdit>("E_Angle1")->text(), QStringLiteral("1"));
    }

    // Filling shows values within the spins' ranges but never writes them back.
    void fillingNeverWritesBack() {
        // X=2500 lies beyond the field's limit of 2000.
        const QString wide = ReplaceValue(NewObjectLine(ObjectKind::Ellipse), "X=", 2500);
        const int i = add(wide);
        select(i);
        QCOMPARE(find<QLineEdit>("E_Left1")->text(), QStringLiteral("2000"));
        QCOMPARE(line(i), wide);
        QVERIFY(!project_->Modified());
        QCOMPARE(observer_.modifications, 0);
    }

    // A hidden text object switches the canvas to moving only, and disables every control in its
    // group except the Visible box and its arrow, so it can be shown again; the font colour button
    // then shows no colour.
    void hiddenObjectDisablesItsGroup() {
        const QString hidden = ReplaceValue(NewObjectLine(ObjectKind::Text), "Visible=", 0);
        QSignalSpy mode(inspector_.get(), &ObjectInspector::mouseModeChanged);
        add(hidden);
        QCOMPARE(mode.last().value(0).toBool(), true);
        QVERIFY(inspector_->MoveOnly());
        for (QWidget* w : find<QGroupBox>("grText")->findChildren<QWidget*>()) {
            const QString name = w->objectName();
            if (name.startsWith("E_") || name.startsWith("UD_") || name.startsWith("BTN_") ||
                name.startsWith("CB_") || name.startsWith("CHB_") || name.startsWith("Apply_")) {
                const bool kept = name == "CHB_Visible2" || name == "Apply_Visible2";
                QVERIFY2(w->isEnabled() == kept, qPrintable(name));
            }
        }
        QVERIFY(!find<ColorButton>("BTN_FColor2")->color());
    }

    // A new text object is auto-sized, so its width spin is disabled although the field is not;
    // unticking AutoSize writes the drawn size into W and H and ends move-only mode.
    void autoSizedTextMovesOnly() {
        const int i = add(NewObjectLine(ObjectKind::Text));
        QVERIFY(inspector_->MoveOnly());
        QVERIFY(!find("UD_Width2")->isEnabled());
        QVERIFY(find("E_Width2")->isEnabled());
        const QSize drawn(project_->LiveFrame().layer(i).effectiveWidth(),
                          project_->LiveFrame().layer(i).effectiveHeight());
        QSignalSpy mode(inspector_.get(), &ObjectInspector::mouseModeChanged);
        QTest::mouseClick(find<QCheckBox>("CHB_AutoSize2"), Qt::LeftButton);
        QCOMPARE(DecodeInt(line(i), "AutoSize"), 0);
        QCOMPARE(DecodeInt(line(i), "W"), drawn.width());
        QCOMPARE(DecodeInt(line(i), "H"), drawn.height());
        QVERIFY(!inspector_->MoveOnly());
        QCOMPARE(mode.last().value(0).toBool(), false);
        QVERIFY(find("UD_Width2")->isEnabled());
    }

    // A drag reports its positions through the Left and Top fields, within their range.
    void draggingThroughTheFields() {
        const int i = add(NewObjectLine(ObjectKind::Ellipse));
        // Turns the arrow red first, so the check below shows that a drag which moves X clears it.
        inspector_->MarkApplied("Apply_Left1");
        // X = -2500 is raised to the lower limit of -2000, which is written to both the line and
        // the layer; Y = 7 is within range and kept.
        project_->LiveFrame().layer(i).position = QPoint(-2500, 7);
        inspector_->LayerNotify(i, LayerEvent::Moving);
        QCOMPARE(DecodeInt(line(i), "X"), -2000);
        QCOMPARE(DecodeInt(line(i), "Y"), 7);
        QCOMPARE(project_->LiveFrame().layer(i).position, QPoint(-2000, 7));
        QVERIFY(!find<ApplyArrow>("Apply_Left1")->isRed());
        project_->LiveFrame().layer(i).position = QPoint(30, 2600);
        inspector_->LayerNotify(i, LayerEvent::Moved);
        QCOMPARE(DecodeInt(line(i), "X"), 30);
        QCOMPARE(DecodeInt(line(i), "Y"), 2000);

        // A resize is limited in the same way: width 1 is raised to the minimum of 2, height 1500
        // is lowered to the maximum of 1000.
        project_->LiveFrame().layer(i).displayWidth = 1;
        project_->LiveFrame().layer(i).displayHeight = 1500;
        inspector_->LayerNotify(i, LayerEvent::Resized);
        QCOMPARE(DecodeInt(line(i), "W"), 2);
        QCOMPARE(DecodeInt(line(i), "H"), 1000);
    }

    void loadingAPicture() {
        const QString picture = QStringLiteral(
            "Picture,X=3,Y=4,W0=10,H0=10,W=10,H=10,AutoSize=1,Angle=5,Transp=99,Visible=1,FileName=none.png");
        const int i = add(picture);
        // An empty path from the chooser leaves the line unchanged and does not mark the project
        // modified.
        picturePath_.clear();
        QTest::mouseClick(find<QPushButton>("BTN_Load3"), Qt::LeftButton);
        QCOMPARE(line(i), picture);
        QVERIFY(!project_->Modified());

        // A file with a .png name that holds no image is refused, and the line stays as it was.
        picturePath_ = dir_->filePath("not-a-picture.png");
        QFile junk(picturePath_);
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("no picture here");
        junk.close();
        QTest::mouseClick(find<QPushButton>("BTN_Load3"), Qt::LeftButton);
        QCOMPARE(line(i), picture);

        // A 2000 by 1500 image records its size in W0 and H0, shown at 100 by 100 with AutoSize
        // off; the other keys are kept, and the file is copied into the temporary folder under its
        // bare name.
        QDir().mkpath(dir_->filePath("from"));
        picturePath_ = dir_->filePath("from/big.png");
        QImage big(2000, 1500, QImage::Format_RGB32);
        big.fill(Qt::green);
        QVERIFY(big.save(picturePath_));
        QTest::mouseClick(find<QPushButton>("BTN_Load3"), Qt::LeftButton);
        QCOMPARE(line(i), QStringLiteral("Picture,X=3,Y=4,W0=2000,H0=1500,W=100,H=100,AutoSize=0,Angle=5,"
                                         "Transp=99,Visible=1,FileName=big.png"));
        QVERIFY(QFile::exists(temp_->filePath("big.png")));
        QCOMPARE(find<QLabel>("L_FName3")->text(), QStringLiteral("big.png"));
        QVERIFY(project_->Modified());
    }

    void closeIsRefusedWhileAProjectIsOpen() {
        add(NewObjectLine(ObjectKind::Ellipse));
        // Closing is refused while a project is set; once it is cleared, close succeeds.
        QVERIFY(!inspector_->close());
        QVERIFY(inspector_->isVisible());
        inspector_->setProject(nullptr);
        QVERIFY(inspector_->close());
    }

    void everyControlHasANameForScreenReaders() {
        // Only controls whose names carry one of the prefixes are checked; labels and containers
        // are skipped.
        for (QWidget* w : inspector_->findChildren<QWidget*>()) {
            const QString name = w->objectName();
            static const QStringList prefixes = {"E_", "UD_", "BTN_", "CB_", "CHB_", "Apply_"};
            if (std::none_of(prefixes.begin(), prefixes.end(),
                             [&](const QString& p) { return name.startsWith(p); }))
                continue;
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w);
            QVERIFY2(accessible && !accessible->text(QAccessible::Name).isEmpty(), qPrintable(name));
        }
    }

    // With MORLO_SCREENSHOTS set to a folder, the window is saved there showing each group.
    void screenshots() {
        const QString folder = qEnvironmentVariable("MORLO_SCREENSHOTS");
        // Without the variable the test is skipped, so ordinary runs write no files.
        if (folder.isEmpty())
            QSKIP("MORLO_SCREENSHOTS not set");
        QDir().mkpath(folder);
        const std::pair<const char*, QString> shots[] = {
            {"ellipse", NewObjectLine(ObjectKind::Ellipse)},
            {"polygon", NewObjectLine(ObjectKind::Polygon)},
            {"text", NewObjectLine(ObjectKind::Text)},
            {"picture", QStringLiteral("Picture,X=0,Y=0,W0=10,H0=10,W=10,H=10,AutoSize=1,Angle=0,Transp=255,"
                                       "Visible=1,FileName=sample.png")},
        };
        for (const auto& [name, objectLine] : shots) {
            // Each object is added above the previous one and becomes the selection, so every
            // picture shows that object's group.
            add(objectLine);
            QVERIFY(inspector_->grab().save(folder + "/inspector-" + name + ".png"));
        }
        // Layer 0 is the background line, so this last picture shows the frame's fields.
        select(0);
        QVERIFY(inspector_->grab().save(folder + "/inspector-frame.png"));
    }
};

MORLO_TEST(ObjectInspectorTests)
#include "object_inspector_tests.moc"
