// The project document: new projects, frame insert, remove and reverse, navigation, and what the windows are
// told through the observer.

#include "common/test_registry.h"
#include "document/frame_layers.h"
#include "document/project.h"
#include "model/default_lines.h"
#include "model/frame_texts.h"
#include "model/object_line.h"
#include "model/untitled_name.h"

#include <QTest>

using namespace morlo;

namespace {

// Logs each notification as a short string in call order, so a test can compare the whole
// sequence; the caption keeps only the latest text, while errors collect every reported message.
class RecordingObserver : public ProjectObserver {
public:
    // Holds "start N", "list", "properties" and "shown N" entries. Tests clear it after setup so
    // that only the operation under test is compared.
    QStringList events;
    // Overwritten on each captionChanged, so it holds only the most recent caption and no history.
    QString caption;
    QStringList errors;

    void frameShowStarted(int frame) override { events << QStringLiteral("start %1").arg(frame); }
    void frameShown(int frame) override { events << QStringLiteral("shown %1").arg(frame); }
    void frameListChanged() override { events << "list"; }
    void currentObjectChanged() override { events << "properties"; }
    void captionChanged(const QString& text) override { caption = text; }
    void problemReported(const QString& message) override { errors << message; }
};

// A frame told apart from the others by the Delay of its background; it holds one ellipse.
QStringList Frame(int id) {
    // Three lines: the background with its Delay set to id, one ellipse object line, and the
    // border line. The background comes first and the border last; FrameIds and ShownId read the
    // id back from the Delay key.
    return {ReplaceValue(DefaultBackgroundLine(), "Delay=", id), NewObjectLine(ObjectKind::Ellipse),
            DefaultBorderLine()};
}

// Ids run from 1 to count in order, so after LoadFrames stored frame n carries id n. A count of 0
// gives an empty vector.
std::vector<QStringList> Frames(int count) {
    std::vector<QStringList> frames;
    for (int id = 1; id <= count; ++id) {
        frames.push_back(Frame(id));
    }
    return frames;
}

// Ids of the stored frames, the live frame stored first.
QList<int> FrameIds(Project& project) {
    // Storing first copies unstored edits from the live layer stack into Frames(), so the ids
    // reflect what is shown. This is why the project is taken by non-const reference.
    project.StoreCurrentFrame();
    QList<int> ids;
    // Frames() is indexed from 1 up to FrameCount. Slot 0 holds no frame, as the new-project test
    // checks that it is empty.
    for (int n = 1; n <= project.FrameCount(); ++n) {
        // value(0) is the background line. It returns an empty string for an empty frame, and that
        // decodes through DecodeInt.
        ids << DecodeInt(project.Frames()[static_cast<size_t>(n)].value(0), "Delay");
    }
    return ids;
}

int ShownId(const Project& project) {
    // Reads the live layer stack rather than the stored copy, so it reports the frame actually on
    // display even before any store.
    return DecodeInt(project.LiveFrame().layer(0).name, "Delay");
}

} // namespace

class ProjectTests : public QObject {
    Q_OBJECT
private slots:
    // The result is the lowest positive number not used by an open path whose file name is exactly
    // untitled-N.mrp. The folder is ignored and the case must match. For example, 1 and 3 taken
    // gives 2, and 2 and 1 taken gives 3.
    void untitledNumber_data() {
        QTest::addColumn<QStringList>("open");
        QTest::addColumn<int>("expected");
        QTest::newRow("none open") << QStringList() << 1;
        QTest::newRow("gap") << QStringList{"/s/untitled-1.mrp", "/s/untitled-3.mrp"} << 2;
        QTest::newRow("any order, any folder") << QStringList{"/a/untitled-2.mrp", "/b/untitled-1.mrp"} << 3;
        QTest::newRow("case-sensitive") << QStringList{"/s/Untitled-1.mrp"} << 1;
        QTest::newRow("exact name only") << QStringList{"/s/untitled-1.mrp.bak", "/s/my-untitled-1.mrp"} << 1;
    }
    void untitledNumber() {
        QFETCH(QStringList, open);
        QFETCH(int, expected);
        QCOMPARE(UntitledNumber(open), expected);
    }

    void newProjectIsOneDefaultFrameAtThePlaceholderPath() {
        RecordingObserver windows;
        Project project(&windows);
        // untitled-1 is already open, so the new name takes 2 and is placed in the folder passed
        // as the second argument, not the open file's folder.
        project.NewProject({"/home/u/untitled-1.mrp"}, "/opt/morlo/Samples");
        QCOMPARE(project.FileName(), QString("/opt/morlo/Samples/untitled-2.mrp"));
        QVERIFY(project.IsNew());
        QVERIFY(!project.Modified());
        QCOMPARE(project.FrameCount(), 1);
        QCOMPARE(project.CurrentFrame(), 1);
        // Two slots means the unused slot 0 plus one frame, and that frame holds only a background
        // and a border, with no object lines.
        QCOMPARE(project.Frames().size(), size_t(2));
        QVERIFY(project.Frames()[0].isEmpty());
        const QStringList expected{DefaultBackgroundLine(), DefaultBorderLine()};
        QCOMPARE(project.Frames()[1], expected);
        QCOMPARE(project.LiveFrame().count(), 2);
        QCOMPARE(project.LiveFrame().layer(0).name, expected[0]);
        QCOMPARE(project.LiveFrame().layer(1).name, expected[1]);
        // The live stack is built from the stored lines, one layer per line, with the background
        // layer selected.
        QCOMPARE(project.LiveFrame().currentLayer(), 0);
    }

    // The frame is centred in the view: MinX and MinY are the frame coordinates of the view's corner, the
    // half difference truncated toward zero.
    void setMinMaxXY_data() {
        // Worked rows with the 468 x 60 frame: (752 - 468) / 2 = 142 and (292 - 60) / 2 = 116 give
        // -142, -116. An odd difference of 285 truncates to 142. A smaller view gives (301 - 468)
        // / 2 = -83.5, truncated to -83, so MinX is 83.
        QTest::addColumn<QSize>("view");
        QTest::addColumn<QPoint>("minXY");
        QTest::newRow("752 wide view, 468 wide frame") << QSize(752, 292) << QPoint(-142, -116);
        QTest::newRow("odd difference") << QSize(753, 61) << QPoint(-142, 0);
        QTest::newRow("same size") << QSize(468, 60) << QPoint(0, 0);
        QTest::newRow("view smaller than the frame") << QSize(301, 30) << QPoint(83, 15);
    }
    void setMinMaxXY() {
        QFETCH(QSize, view);
        Project project;
        project.NewProject({}, "/tmp");
        // Confirms the default background width that the data rows assume.
        QCOMPARE(project.LiveFrame().layer(0).effectiveWidth(), 468);
        project.SetMinMaxXY(view.width(), view.height());
        // QTEST compares directly against the minXY column of the current row.
        QTEST(QPoint(project.MinX(), project.MinY()), "minXY");
    }

    void showFrameTellsTheWindowsInOrder() {
        RecordingObserver windows;
        Project project(&windows);
        project.LoadFrames(Frames(3), "/p/banner.mrp");
        // LoadFrames already notifies the windows, so those events are dropped before the call
        // under test.
        windows.events.clear();
        project.ShowFrame(2, 1);
        // The frame is announced, the frame list and the inspector are refreshed, and only then is
        // the frame reported as shown.
        const QStringList expected{"start 2", "list", "properties", "shown 2"};
        QCOMPARE(windows.events, expected);
        QCOMPARE(project.LiveFrame().currentLayer(), 1);
        QCOMPARE(ShownId(project), 2);

        // A layer that does not exist: layer 0 becomes current and the inspector is not refreshed.
        windows.events.clear();
        // Frame 1 has three layers, so index 9 does not exist.
        project.ShowFrame(1, 9);
        QVERIFY(!windows.events.contains("properties"));
        QVERIFY(windows.events.contains("shown 1"));
        QCOMPARE(project.LiveFrame().currentLayer(), 0);
    }

    void addFrame_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("current");
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<int>("shown");
        // The current frame is copied and inserted just after itself, and the copy becomes
        // current. For example, after frame 2 of 4 the ids read 1, 2, 2, 3, 4 and number 3 is
        // shown.
        QTest::newRow("one frame") << 1 << 1 << QList<int>{1, 1} << 2;
        QTest::newRow("after 2 of 4") << 4 << 2 << QList<int>{1, 2, 2, 3, 4} << 3;
        QTest::newRow("after the last") << 2 << 2 << QList<int>{1, 2, 2} << 3;
    }
    void addFrame() {
        QFETCH(int, count);
        QFETCH(int, current);
        QFETCH(QList<int>, ids);
        QFETCH(int, shown);
        RecordingObserver windows;
        Project project(&windows);
        project.LoadFrames(Frames(count), "/p/banner.mrp");
        project.ChangeFrame(current);
        // Selects the ellipse so the test can check that the copy keeps the same selected layer.
        project.LiveFrame().setCurrentLayer(1);
        project.AddFrame();
        QCOMPARE(project.CurrentFrame(), shown);
        QCOMPARE(FrameIds(project), ids);
        // The inserted frame and the frame it was copied from hold identical lines.
        QCOMPARE(project.Frames()[size_t(shown)], project.Frames()[size_t(shown - 1)]);
        QCOMPARE(project.LiveFrame().currentLayer(), 1);
        QVERIFY(project.Modified());
        // The caption is the file name without its folder, with an asterisk once the project is
        // modified.
        QCOMPARE(windows.caption, QString("banner.mrp*"));
    }

    void addFrameCopiesUnstoredEdits() {
        Project project;
        project.NewProject({}, "/s");
        // The edit exists only in the live layer stack. Both the original and the copy carry it
        // afterwards, so AddFrame stores the live frame before copying it.
        const QString moved = ReplaceValue(project.LiveFrame().layer(0).name, "W=", 300);
        project.LiveFrame().layer(0).name = moved;
        project.AddFrame();
        QCOMPARE(project.Frames()[1].value(0), moved);
        QCOMPARE(project.Frames()[2].value(0), moved);
    }

    void removeFrame_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("current");
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<int>("shownNumber");
        QTest::addColumn<int>("shownId");
        // The frame after the removed one takes over its number, and removing the last frame shows
        // the new last one. With "2 of 3", ids 1 and 3 remain and number 2 now shows id 3.
        QTest::newRow("2 of 3") << 3 << 2 << QList<int>{1, 3} << 2 << 3;
        QTest::newRow("3 of 3") << 3 << 3 << QList<int>{1, 2} << 2 << 2;
        QTest::newRow("1 of 2") << 2 << 1 << QList<int>{2} << 1 << 2;
    }
    void removeFrame() {
        QFETCH(int, count);
        QFETCH(int, current);
        QFETCH(QList<int>, ids);
        QFETCH(int, shownNumber);
        QFETCH(int, shownId);
        RecordingObserver windows;
        Project project(&windows);
        project.LoadFrames(Frames(count), "/p/banner.mrp");
        project.ChangeFrame(current);
        project.LiveFrame().setCurrentLayer(1);
        QVERIFY(project.RemoveFrame());
        QCOMPARE(project.CurrentFrame(), shownNumber);
        QCOMPARE(ShownId(project), shownId);
        QCOMPARE(FrameIds(project), ids);
        // Unlike navigation, removal resets the selection to the background layer.
        QCOMPARE(project.LiveFrame().currentLayer(), 0);
        QVERIFY(project.Modified());
        QVERIFY(windows.errors.isEmpty());
    }

    void removingTheOnlyFrameIsRefused() {
        RecordingObserver windows;
        Project project(&windows);
        project.NewProject({}, "/s");
        // An unstored edit, used to show that the refused removal neither stores nor discards the
        // live frame.
        const QString edited = ReplaceValue(project.LiveFrame().layer(0).name, "Delay=", 7);
        project.LiveFrame().layer(0).name = edited;
        windows.events.clear();
        QVERIFY(!project.RemoveFrame());
        // The only frame is refused with a reported message. No window event fires, and the
        // project stays unmodified.
        QCOMPARE(windows.errors, QStringList{"Could not delete this frame."});
        QVERIFY(windows.events.isEmpty());
        QCOMPARE(project.FrameCount(), 1);
        QVERIFY(!project.Modified());
        QCOMPARE(project.LiveFrame().layer(0).name, edited);
    }

    void reverseFrames_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("current");
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<int>("shownId");
        // The frame number stays the same while its contents change. With 4 frames and the first
        // shown, id 4 ends up at number 1; the middle of 3 maps onto itself.
        QTest::newRow("4 frames, first shown") << 4 << 1 << QList<int>{4, 3, 2, 1} << 4;
        QTest::newRow("3 frames, middle stays") << 3 << 2 << QList<int>{3, 2, 1} << 2;
        QTest::newRow("2 frames, last shown") << 2 << 2 << QList<int>{2, 1} << 1;
    }
    void reverseFrames() {
        QFETCH(int, count);
        QFETCH(int, current);
        QFETCH(QList<int>, ids);
        QFETCH(int, shownId);
        Project project;
        project.LoadFrames(Frames(count), "/p/banner.mrp");
        project.ChangeFrame(current);
        project.ReverseFrames();
        QCOMPARE(project.CurrentFrame(), current);
        QCOMPARE(ShownId(project), shownId);
        QCOMPARE(FrameIds(project), ids);
        QVERIFY(project.Modified());
    }

    void reversingOneFrameChangesNothing() {
        Project project;
        project.NewProject({}, "/s");
        project.ReverseFrames();
        // One frame reversed is the same order, so the project is not marked modified.
        QVERIFY(!project.Modified());
    }

    void reverseStoresTheLiveFrameFirst() {
        Project project;
        project.LoadFrames(Frames(3), "/p/banner.mrp");
        // The edit is made only in the live frame 1. After reversing 3 frames, frame 1 lands at
        // number 3, carrying the edit, which proves it was stored before the reversal.
        const QString moved = ReplaceValue(project.LiveFrame().layer(1).name, "X=", 42);
        project.LiveFrame().layer(1).name = moved;
        project.ReverseFrames();
        QCOMPARE(project.Frames()[3].value(1), moved);
    }

    void navigation_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("expected");
        // Next and previous stop at the ends. Change ignores 0 and numbers beyond the count, and
        // the box accepts a number optionally preceded by the word Frame. Invalid or out-of-range
        // input keeps the current frame.
        QTest::newRow("next") << 2 << "next" << 3;
        QTest::newRow("next at last") << 4 << "next" << 4;
        QTest::newRow("previous") << 3 << "previous" << 2;
        QTest::newRow("previous at first") << 1 << "previous" << 1;
        QTest::newRow("first") << 3 << "first" << 1;
        QTest::newRow("first at first") << 1 << "first" << 1;
        QTest::newRow("last") << 2 << "last" << 4;
        QTest::newRow("last at last") << 4 << "last" << 4;
        QTest::newRow("change") << 1 << "change 3" << 3;
        QTest::newRow("change to current") << 2 << "change 2" << 2;
        QTest::newRow("change to 0") << 2 << "change 0" << 2;
        QTest::newRow("change beyond") << 2 << "change 5" << 2;
        QTest::newRow("box number") << 1 << "box 4" << 4;
        QTest::newRow("box with word") << 1 << "box Frame 3" << 3;
        QTest::newRow("box zero") << 2 << "box 0" << 2;
        QTest::newRow("box beyond") << 2 << "box 12" << 2;
        QTest::newRow("box letters") << 2 << "box abc" << 2;
        QTest::newRow("box negative") << 2 << "box -1" << 2;
    }
    void navigation() {
        QFETCH(int, start);
        QFETCH(QString, operation);
        QFETCH(int, expected);
        RecordingObserver windows;
        Project project(&windows);
        project.LoadFrames(Frames(4), "/p/banner.mrp");
        project.ChangeFrame(start);
        // The ellipse is selected before the move so the test can check that navigation keeps the
        // selected layer.
        project.LiveFrame().setCurrentLayer(1);
        windows.events.clear();
        QString boxText;
        if (operation == "next") {
            project.NextFrame();
        } else if (operation == "previous") {
            project.PreviousFrame();
        } else if (operation == "first") {
            project.FirstFrame();
        } else if (operation == "last") {
            project.LastFrame();
        } else if (operation.startsWith("change ")) {
            // mid(7) drops "change " and leaves the target number.
            project.ChangeFrame(operation.mid(7).toInt());
        } else {
            // mid(4) drops "box ". The returned box text is "Frame N" for the frame that is
            // current afterwards, even when the input is refused and the frame does not move.
            boxText = project.AcceptFrameNumberText(operation.mid(4));
            QCOMPARE(boxText, "Frame " + QString::number(expected));
        }
        QCOMPARE(project.CurrentFrame(), expected);
        QCOMPARE(ShownId(project), expected);
        // Windows are told only when the frame actually changes. A move that stays put, such as
        // next at the last frame, produces no event at all.
        QCOMPARE(windows.events.isEmpty(), expected == start);
        QCOMPARE(project.LiveFrame().currentLayer(), 1); // the same object stays selected
        QVERIFY(!project.Modified());
    }

    void unstoredEditSurvivesNavigation() {
        Project project;
        project.LoadFrames(Frames(2), "/p/banner.mrp");
        const QString moved = ReplaceValue(project.LiveFrame().layer(1).name, "X=", 33);
        project.LiveFrame().layer(1).name = moved;
        project.NextFrame();
        // Frame 2's ellipse keeps its own X of 0, so the edit on frame 1 did not leak into the
        // next frame.
        QCOMPARE(DecodeInt(project.LiveFrame().layer(1).name, "X"), 0);
        project.PreviousFrame();
        // Going back shows the edit because NextFrame stored the live frame before leaving it.
        QCOMPARE(project.LiveFrame().layer(1).name, moved);
        QCOMPARE(project.Frames()[1].value(1), moved);
    }

    void emptyFrameStaysEmpty() {
        Project project;
        // The second frame has no lines at all, as in a damaged file.
        project.LoadFrames({Frame(1), QStringList()}, "/p/damaged.mrp");
        project.NextFrame();
        // Even with no lines, the shown frame has one layer.
        QCOMPARE(project.LiveFrame().count(), 1);
        project.PreviousFrame();
        // Storing the one-layer stack back writes no line, so the frame stays empty, and frame 1
        // is not altered by the round trip.
        QVERIFY(project.Frames()[2].isEmpty());
        QCOMPARE(project.Frames()[1], Frame(1));
    }

    void frameLayersReplaceEveryLayerAndReadBack() {
        LayerStack composition;
        composition.tag = 1;
        for (int i = 0; i < 5; ++i) {
            // Five stale layers are added to check that building replaces layers rather than
            // appending them.
            composition.layer(composition.addLayer()).name = "stale";
        }
        const QStringList lines = Frame(3);
        BuildFrameLayers(composition, lines, RenderContext{}, true);
        // Three lines give three layers whatever was there before, and reading them back returns
        // the same lines.
        QCOMPARE(composition.count(), 3);
        QCOMPARE(FrameLinesOf(composition), lines);
        BuildFrameLayers(composition, {}, RenderContext{}, true);
        // An empty line list still leaves one layer, but that layer reads back as no lines.
        QCOMPARE(composition.count(), 1);
        QVERIFY(FrameLinesOf(composition).isEmpty());
    }

    void frameNumberText_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("expected");
        // An optional word, which must match exactly including case, may be followed by blanks or
        // directly by digits; trailing blanks are allowed. A result of 0 means not accepted,
        // including a number too large for an int.
        QTest::newRow("number") << "7"
                                << "Frame" << 7;
        QTest::newRow("word and number") << "Frame 7"
                                         << "Frame" << 7;
        QTest::newRow("word glued to number") << "Frame7"
                                              << "Frame" << 7;
        QTest::newRow("blanks after word") << "Frame   12  "
                                           << "Frame" << 12;
        QTest::newRow("word only") << "Frame"
                                   << "Frame" << 0;
        QTest::newRow("word case differs") << "frame 7"
                                           << "Frame" << 0;
        QTest::newRow("longer word") << "Frames 7"
                                     << "Frame" << 0;
        QTest::newRow("letters") << "abc"
                                 << "Frame" << 0;
        QTest::newRow("empty") << ""
                               << "Frame" << 0;
        // The word is a parameter, so the translated word is accepted in place of Frame.
        QTest::newRow("translated word") << "Bild 3"
                                         << "Bild" << 3;
        QTest::newRow("too large") << "99999999999"
                                   << "Frame" << 0;
    }
    void frameNumberText() {
        QFETCH(QString, typed);
        QFETCH(QString, word);
        QFETCH(int, expected);
        QCOMPARE(ParseFrameNumberText(typed, word), expected);
    }

    void captionFollowsModified() {
        RecordingObserver windows;
        Project project(&windows);
        project.NewProject({}, "/s");
        // Marking modified adds the asterisk to the untitled name.
        project.SetModified(true);
        QCOMPARE(windows.caption, QString("untitled-1.mrp*"));
        // Saving under a new path renames the caption, drops the asterisk, and clears both the new
        // and the modified state.
        project.MarkSaved("/home/u/ad.mrp");
        QCOMPARE(windows.caption, QString("ad.mrp"));
        QVERIFY(!project.IsNew());
        QVERIFY(!project.Modified());
    }

    void operationsWithoutFramesDoNothing() {
        RecordingObserver windows;
        Project project(&windows);
        // The project never received frames. Each operation returns without any event or error,
        // and RemoveFrame returns false here without the message the single-frame case reports.
        project.AddFrame();
        QVERIFY(!project.RemoveFrame());
        project.ReverseFrames();
        project.NextFrame();
        project.ShowFrame(1, 0);
        QCOMPARE(project.FrameCount(), 0);
        QVERIFY(windows.events.isEmpty());
        QVERIFY(windows.errors.isEmpty());
    }
};

MORLO_TEST(ProjectTests)
#include "project_tests.moc"
