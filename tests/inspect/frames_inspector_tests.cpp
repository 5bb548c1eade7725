// The frames inspector and the apply-to-all arrows of both inspectors, driven as a user drives them,
// offscreen: a project of five frames, the two windows wired as the editor wires them, checks made on the
// frames' lines.

#include "app/window_shots.h"
#include "color/color_button.h"
#include "common/test_registry.h"
#include "document/apply_to_all.h"
#include "document/project.h"
#include "inspect/apply_arrow.h"
#include "inspect/field_typing.h"
#include "inspect/frames_inspector.h"
#include "inspect/inspector_wiring.h"
#include "inspect/number_field.h"
#include "inspect/object_inspector.h"
#include "model/default_lines.h"
#include "model/object_line.h"

#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <deque>

using namespace morlo;

namespace {

const int kWhite = 16777215;

// Frame `n` of the fixture: the background with delay 100 + n, three objects (an ellipse at X = 10 n as
// object 3) and the border.
QStringList FixtureFrame(int n) {
    return {ReplaceValue(DefaultBackgroundLine(), "Delay=", 100 + n), NewObjectLine(ObjectKind::Rectangle),
            NewObjectLine(ObjectKind::Ellipse),
            ReplaceValue(NewObjectLine(ObjectKind::Ellipse), "X=", 10 * n), DefaultBorderLine()};
}

} // namespace

class FramesInspectorTests : public QObject {
    Q_OBJECT

    std::unique_ptr<Project> project_;
    std::unique_ptr<ObjectInspector> objects_;
    std::unique_ptr<FramesInspector> frames_;
    std::deque<int> colors_;

    void load(int frameCount) {
        std::vector<QStringList> frames;
        for (int n = 1; n <= frameCount; ++n)
            frames.push_back(FixtureFrame(n));
        project_->LoadFrames(std::move(frames), "/p/banner.mrp");
        select(0);
    }
    void select(int index) {
        project_->LiveFrame().setCurrentLayer(index);
        objects_->ShowProperties();
    }
    void showFrame(int n) {
        project_->ChangeFrame(n);
        objects_->ShowProperties();
    }
    // The live frame's line `index` becomes `line`, drawn as the editor draws it.
    void setLive(int index, const QString& line) {
        project_->LiveFrame().layer(index).name = line;
        project_->RepaintLayerAt(index);
    }
    // Line `index` of frame `n` as stored, the live frame stored first.
    QString stored(int n, int index) {
        project_->StoreCurrentFrame();
        return project_->Frames()[size_t(n)].value(index);
    }
    QList<int> storedInts(int index, const char* key) {
        QList<int> values;
        for (int n = 1; n <= project_->FrameCount(); ++n)
            values << DecodeInt(stored(n, index), key);
        return values;
    }
    template <class T = QWidget> T* find(const char* name) const {
        T* widget = frames_->findChild<T*>(QLatin1String(name));
        if (!widget)
            widget = objects_->findChild<T*>(QLatin1String(name));
        if (!widget)
            qFatal("no control %s", name);
        return widget;
    }
    bool red(const char* arrow) const { return find<ApplyArrow>(arrow)->isRed(); }
    void click(const char* button) { QTest::mouseClick(find(button), Qt::LeftButton); }
    void type(const char* field, const QString& text) { test::TypeInto(find<QLineEdit>(field), text); }
    void leave(const char* field) { test::LeaveField(find(field)); }

private slots:
    void init() {
        project_ = std::make_unique<Project>();
        InspectorServices services;
        services.pickColor = [this](int) -> std::optional<int> {
            if (colors_.empty())
                return std::nullopt;
            const int color = colors_.front();
            colors_.pop_front();
            return color;
        };
        objects_ = std::make_unique<ObjectInspector>(services);
        frames_ = std::make_unique<FramesInspector>(services.pickColor);
        ConnectInspectors(*objects_, *frames_);
        objects_->setProject(project_.get());
        load(5);
        QVERIFY(frames_->isVisible()); // shown by the first fill
        QVERIFY(!frames_->NotShownYet());
    }
    void cleanup() {
        objects_.reset();
        frames_.reset();
        project_.reset();
    }

    // The stored value is copied, not the one the field shows within its range; the arrow stays red while
    // another object of the kind is selected, until its row is edited or another project becomes active.
    void applyLeftForObject3OnFrame2() {
        showFrame(2);
        setLive(3, ReplaceValue(project_->LiveFrame().layer(3).name, "X=", 2500));
        select(3);
        QCOMPARE(find<QLineEdit>("E_Left1")->text(), QStringLiteral("2000"));
        click("Apply_Left1");
        QCOMPARE(storedInts(3, "X"), (QList<int>{2500, 2500, 2500, 2500, 2500}));
        QCOMPARE(storedInts(2, "X"), QList<int>(5, DecodeInt(NewObjectLine(ObjectKind::Ellipse), "X")));
        QVERIFY(project_->Modified());
        QVERIFY(red("Apply_Left1"));
        QVERIFY(!red("Apply_Top1"));

        showFrame(4);
        QCOMPARE(project_->LiveFrame().layer(3).position.x(), 2500);
        select(2);
        QVERIFY(red("Apply_Left1"));
        type("E_Left1", "7");
        QVERIFY(!red("Apply_Left1"));

        click("Apply_Top1");
        Project other;
        other.NewProject({}, "/p");
        objects_->setProject(&other);
        QVERIFY(!red("Apply_Top1"));
        QCOMPARE(frames_->project(), &other);
        objects_->setProject(project_.get());
    }

    void textWithCommasArrivesIntact() {
        const QString text = ReplaceText(NewObjectLine(ObjectKind::Text), "a,b,c");
        for (int n = 1; n <= 5; ++n)
            project_->Frames()[size_t(n)][2] = NewObjectLine(ObjectKind::Text);
        setLive(2, text);
        select(2);
        click("Apply_Text2");
        for (int n = 1; n <= 5; ++n)
            QCOMPARE(stored(n, 2), text);
    }

    void oneFrameProject() {
        load(1);
        select(3);
        click("Apply_Angle1");
        QCOMPARE(stored(1, 3), FixtureFrame(1).at(3));
        QVERIFY(red("Apply_Angle1"));
        QVERIFY(project_->Modified());
    }

    // A frame pasted from another project may lack the object or the key: it stays as it was, the others
    // take the value, and the user is told how many were left out.
    void framesWithoutTheObjectAreSkippedAndCounted() {
        QSignalSpy status(frames_.get(), &FramesInspector::statusMessage);
        project_->Frames()[4] = {DefaultBackgroundLine(), DefaultBorderLine()};
        project_->Frames()[5][3] = "Ellipse,Y=3";
        setLive(3, ReplaceValue(project_->LiveFrame().layer(3).name, "X=", 77));
        select(3);
        click("Apply_Left1");
        QCOMPARE(storedInts(3, "X"), (QList<int>{77, 77, 77, 0, 0}));
        QCOMPARE(stored(4, 1), DefaultBorderLine());
        QCOMPARE(stored(5, 3), QStringLiteral("Ellipse,Y=3"));
        QVERIFY(red("Apply_Left1"));
        QCOMPARE(status.count(), 1);
        QVERIFY(status.at(0).at(0).toString().startsWith("2 "));
    }

    void typing500IntoWidth() {
        const QPoint objectAt = project_->LiveFrame().layer(3).position;
        auto* width = find<QLineEdit>("E_Width0");
        width->setFocus();
        width->selectAll();
        QList<int> shown;
        for (const char* key : {"5", "0", "0"}) {
            QTest::keyClicks(width, key);
            shown << project_->LiveFrame().layer(0).bitmap.width();
        }
        QCOMPARE(shown, (QList<int>{5, 50, 500}));
        QCOMPARE(storedInts(0, "W"), QList<int>(5, 500));
        QCOMPARE(project_->LiveFrame().layer(3).position, objectAt);
        QCOMPARE(project_->LiveFrame().layer(4).bitmap.width(), 500); // the border follows
        QVERIFY(project_->Modified());
        type("E_Width0", "5000");
        QCOMPARE(width->text(), QStringLiteral("4096"));
        QCOMPARE(storedInts(0, "W"), QList<int>(5, 4096));
        // A width of 0 is not applied, and leaving the field shows the frame's width again.
        type("E_Width0", "0");
        QCOMPARE(DecodeInt(stored(1, 0), "W"), 468); // emptied on the way: the default
        leave("E_Width0");
        QCOMPARE(width->text(), QStringLiteral("468"));
    }

    void frame2EditsItsDelayOnlyUntilTheArrow() {
        showFrame(2);
        QVERIFY(!find("E_Width0")->isEnabled());
        QVERIFY(!find("E_Height0")->isEnabled());
        QCOMPARE(find<QLineEdit>("E_Delay0")->text(), QStringLiteral("102"));
        type("E_Delay0", "250");
        QCOMPARE(storedInts(0, "Delay"), (QList<int>{101, 250, 103, 104, 105}));
        click("Apply_Delay0");
        QCOMPARE(storedInts(0, "Delay"), QList<int>(5, 250));
        QVERIFY(red("Apply_Delay0"));
        type("E_Delay0", "7");
        QVERIFY(!red("Apply_Delay0"));
        QCOMPARE(storedInts(0, "Delay"), (QList<int>{250, 7, 250, 250, 250}));
        showFrame(1);
        QVERIFY(find("E_Width0")->isEnabled());
    }

    void emptiedDelayIsLeftAs100() {
        type("E_Delay0", "");
        QCOMPARE(DecodeInt(project_->LiveFrame().layer(0).name, "Delay"), 100);
        leave("E_Delay0");
        QCOMPARE(find<QLineEdit>("E_Delay0")->text(), QStringLiteral("100"));
        QCOMPARE(DecodeInt(stored(1, 0), "Delay"), 100);
    }

    // The export dialog's transparency tick, through the same entry its controls call.
    void transparencyTickStoresTheBackgroundColour() {
        QSignalSpy refresh(frames_.get(), &FramesInspector::fieldsRefreshRequested);
        QCOMPARE(DecodeInt(project_->LiveFrame().layer(0).name, "BackgrColor"), kWhite);
        frames_->FramePropertyChanged("CHB_Transp5", true);
        QCOMPARE(storedInts(0, "Transp"), QList<int>(5, 1));
        QCOMPARE(storedInts(0, "TrColor"), QList<int>(5, kWhite));
        QCOMPARE(refresh.count(), 1);
        QVERIFY(project_->Modified());
        // Each frame keeps its own delay: only the project-wide keys were written to all.
        QCOMPARE(storedInts(0, "Delay"), (QList<int>{101, 102, 103, 104, 105}));
    }

    void desktopColourGoesToEveryFrameAndTheView() {
        colors_ = {255};
        click("BTN_DeskTopColor0");
        QCOMPARE(storedInts(0, "DeskTopColor"), QList<int>(5, 255));
        QCOMPARE(project_->LiveFrame().backgroundColor, QColor(255, 0, 0));
        QCOMPARE(find<ColorButton>("BTN_DeskTopColor0")->color(), 255);
    }

    void frameListJumpsToFrame3() {
        auto* list = find<QComboBox>("CB_Frames");
        QCOMPARE(list->count(), 5);
        QCOMPARE(list->itemText(2), QStringLiteral("Frame - 3"));
        QSignalSpy chosen(frames_.get(), &FramesInspector::frameChosen);
        emit list->activated(2);
        QCOMPARE(project_->CurrentFrame(), 3);
        QCOMPARE(chosen.count(), 1);
        objects_->ShowProperties(); // as the project window's refresh does
        QCOMPARE(list->currentIndex(), 2);
        QCOMPARE(project_->CurrentFrame(), 3);
        QCOMPARE(find<QLineEdit>("E_Delay0")->text(), QStringLiteral("103"));
        project_->AddFrame();
        objects_->ShowProperties();
        QCOMPARE(list->count(), 6);
        QCOMPARE(list->currentIndex(), 3);
    }

    // Filling the fields, or a change raised while the object inspector fills, never writes back.
    void fillingNeverWritesBack() {
        const QString before = project_->LiveFrame().layer(0).name;
        frames_->ShowFrameFields(ReplaceValue(before, "Delay=", 999));
        QCOMPARE(project_->LiveFrame().layer(0).name, before);
        QVERIFY(!project_->Modified());
        connect(objects_.get(), &ObjectInspector::frameFieldsDue, frames_.get(),
                [this] { frames_->FramePropertyChanged("CHB_Loop5", false); });
        objects_->ShowProperties();
        QCOMPARE(project_->LiveFrame().layer(0).name, before);
    }

    void closeIsRefusedWhileAProjectIsOpen() {
        QVERIFY(!frames_->close());
        objects_->setProject(nullptr);
        QVERIFY(!frames_->isVisible());
    }

    void everyArrowHasARowAndEveryControlAName() {
        for (ApplyArrow* arrow : objects_->findChildren<ApplyArrow*>() + frames_->findChildren<ApplyArrow*>())
            QVERIFY2(ApplyRowOf(arrow->objectName()), qPrintable(arrow->objectName()));
        for (QWidget* w : frames_->findChildren<QWidget*>()) {
            static const QStringList prefixes = {"E_", "BTN_", "CB_", "Apply_"};
            if (std::none_of(prefixes.begin(), prefixes.end(),
                             [&](const QString& p) { return w->objectName().startsWith(p); }))
                continue;
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w);
            QVERIFY2(accessible && !accessible->text(QAccessible::Name).isEmpty(),
                     qPrintable(w->objectName()));
        }
    }

    void nothingIsClipped() {
        click("Apply_Delay0");
        test::GrabWindow(*frames_, "delay-applied");
        QCOMPARE(test::ClippedLabels(*frames_), QStringList());
        showFrame(2);
        test::GrabWindow(*frames_, "frame2");
    }
};

MORLO_TEST(FramesInspectorTests)
#include "frames_inspector_tests.moc"
