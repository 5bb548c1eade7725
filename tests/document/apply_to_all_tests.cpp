// Copying a value into every frame, and what the frame-level controls write into line 0, without widgets.

#include "common/test_registry.h"
#include "document/apply_to_all.h"
#include "document/frame_rules.h"
#include "document/project.h"
#include "model/default_lines.h"
#include "model/line_builder.h"
#include "model/object_line.h"

#include <QTest>

using namespace morlo;

// These types must be registered metatypes before QTest::addColumn can use them as data columns.
Q_DECLARE_METATYPE(std::vector<QStringList>)
Q_DECLARE_METATYPE(QList<KeyValue>)

namespace {

// Built once, so every row is written against the same default background and border lines.
const QString kBackground = DefaultBackgroundLine();
const QString kBorder = DefaultBorderLine();

// Rows built this way differ only in their X value, so a comparison shows whether X alone changed.
QString Ellipse(int x) {
    return ReplaceValue(NewObjectLine(ObjectKind::Ellipse), "X=", x);
}

// The scratch entry, then one list per frame.
std::vector<QStringList> Frames(std::initializer_list<QStringList> lists) {
    // Entry 0 stands before frame 1, so frame numbers index the vector directly. Because expected
    // values are built by this same helper, each comparison also checks that entry 0 stays
    // unchanged.
    std::vector<QStringList> frames{QStringList{"scratch X=1"}};
    frames.insert(frames.end(), lists);
    return frames;
}

} // namespace

class ApplyToAllTests : public QObject {
    Q_OBJECT
private slots:
    // Maps an arrow name, whose last digit picks a group, to the line it writes and the keys it
    // copies; line -1 means ApplyRowOf returns no value.
    void arrowRows_data() {
        QTest::addColumn<QString>("arrow");
        QTest::addColumn<int>("line"); // TargetLine, -1 for no row
        QTest::addColumn<QStringList>("keys");
        const int inspected = int(TargetLine::Inspected);
        QTest::newRow("left of every group") << "Apply_Left3" << inspected << QStringList{"X"};
        QTest::newRow("visible of text") << "Apply_Visible2" << inspected << QStringList{"Visible"};
        QTest::newRow("shape border: both keys")
            << "Apply_Border1" << inspected << QStringList{"BorderColor", "BorderW"};
        QTest::newRow("font: all font keys")
            << "Apply_Font2" << inspected
            << QStringList{"FName", "FSize", "FColor", "FBold", "FItalic", "FUnderline", "FStrikeout"};
        QTest::newRow("picture file") << "Apply_Load3" << inspected << QStringList{"FileName", "W0", "H0"};
        // The background and border rows write a fixed line rather than the inspected one; Delay
        // in group 0 also goes to the background line.
        QTest::newRow("background") << "Apply_AddGradient4" << int(TargetLine::Background)
                                    << QStringList{"AddGrad"};
        QTest::newRow("border colour only")
            << "Apply_Color4" << int(TargetLine::Border) << QStringList{"Col1"};
        QTest::newRow("delay") << "Apply_Delay0" << int(TargetLine::Background) << QStringList{"Delay"};
        // No row exists for an unknown group digit, for a missing digit, for a group that lacks
        // the named row, or for a name without the Apply prefix.
        QTest::newRow("no fourth group") << "Apply_Left4" << -1 << QStringList();
        QTest::newRow("no group digit") << "Apply_Left" << -1 << QStringList();
        QTest::newRow("group without the row") << "Apply_Fill3" << -1 << QStringList();
        QTest::newRow("not an arrow") << "E_Left1" << -1 << QStringList();
    }
    void arrowRows() {
        QFETCH(QString, arrow);
        QFETCH(int, line);
        QFETCH(QStringList, keys);
        const std::optional<ApplyRow> row = ApplyRowOf(arrow);
        // Comparing presence with line >= 0 catches both a missing row and an unexpected one.
        QCOMPARE(row.has_value(), line >= 0);
        if (row) {
            QCOMPARE(int(row->line), line);
            QCOMPARE(row->keys, keys);
        }
    }

    // Each row gives the frames, the line index to write, the key/value pairs whose keys end in
    // '=', the frames expected afterwards, and how many frames are reported as skipped.
    void writeToAllFrames_data() {
        QTest::addColumn<std::vector<QStringList>>("frames");
        QTest::addColumn<int>("index");
        QTest::addColumn<QList<KeyValue>>("fields");
        QTest::addColumn<std::vector<QStringList>>("expected");
        QTest::addColumn<int>("skipped");
        const QList<KeyValue> x{{"X=", "2500"}};
        QTest::newRow("every frame")
            << Frames({{kBackground, Ellipse(1), kBorder}, {kBackground, Ellipse(2), kBorder}}) << 1 << x
            << Frames({{kBackground, Ellipse(2500), kBorder}, {kBackground, Ellipse(2500), kBorder}}) << 0;
        QTest::newRow("a frame without the line is skipped, the others change")
            << Frames({{kBackground, Ellipse(1), kBorder}, {kBackground, kBorder}, {kBackground, Ellipse(3)}})
            << 1 << x
            << Frames({{kBackground, Ellipse(2500), kBorder},
                       {kBackground, kBorder},
                       {kBackground, Ellipse(2500)}})
            << 1;
        // A line without "X=" is counted as skipped and is not given the key.
        const QString noX = QStringLiteral("Ellipse,Y=5,W=10");
        QTest::newRow("a line without the key is left as it is")
            << Frames({{kBackground, noX}, {kBackground, Ellipse(2)}}) << 1 << x
            << Frames({{kBackground, noX}, {kBackground, Ellipse(2500)}}) << 1;
        // colourOnly has BorderColor but no BorderW, so neither key is written and the frame
        // counts as skipped.
        const QList<KeyValue> border{{"BorderColor=", "255"}, {"BorderW=", "3"}};
        const QString colourOnly = QStringLiteral("Text,X=0,BorderColor=7,Txt=a");
        QTest::newRow("a line lacking one of several keys is not half changed")
            << Frames({{kBackground, colourOnly}}) << 1 << border << Frames({{kBackground, colourOnly}}) << 1;
        // The new value holds its own '=' and an entity; the expected line shows that the whole
        // tail after "Txt=" is replaced rather than being split at that '='.
        QTest::newRow("the last field is replaced to the line's end")
            << Frames({{kBackground, "Text,X=0,Txt=old"}}) << 1 << QList<KeyValue>{{"Txt=", "a=&#130;b"}}
            << Frames({{kBackground, "Text,X=0,Txt=a=&#130;b"}}) << 0;
        // Older files and new projects lack the key of the smaller-file choice: it is added to line 0 where
        // it is missing and replaced where it is there; never added to another line.
        const QString smaller = kBackground + ",SmallerFile=1";
        QTest::newRow("smaller-file key added or replaced")
            << Frames({{kBackground, kBorder}, {smaller, kBorder}}) << 0
            << QList<KeyValue>{{"SmallerFile=", "0"}}
            << Frames({{kBackground + ",SmallerFile=0", kBorder}, {kBackground + ",SmallerFile=0", kBorder}})
            << 0;
        // Frame 1 lacks both keys and gets them appended in field order; frame 2 has Quality
        // replaced and MaxBytes appended, so both frames end with the same line.
        QTest::newRow("quality and budget keys added where missing")
            << Frames({{kBackground, kBorder}, {kBackground + ",Quality=20", kBorder}}) << 0
            << QList<KeyValue>{{"Quality=", "55"}, {"MaxBytes=", "9000"}}
            << Frames({{kBackground + ",Quality=55,MaxBytes=9000", kBorder},
                       {kBackground + ",Quality=55,MaxBytes=9000", kBorder}})
            << 0;
        QTest::newRow("smaller-file key on another line is not added")
            << Frames({{kBackground, Ellipse(1)}}) << 1 << QList<KeyValue>{{"SmallerFile=", "1"}}
            << Frames({{kBackground, Ellipse(1)}}) << 1;
        QTest::newRow("an empty frame is skipped")
            << Frames({{}, {kBackground}}) << 0 << QList<KeyValue>{{"Delay=", "70"}}
            << Frames({{}, {ReplaceValue(kBackground, "Delay=", 70)}}) << 1;
    }
    void writeToAllFrames() {
        QFETCH(std::vector<QStringList>, frames);
        QFETCH(int, index);
        QFETCH(QList<KeyValue>, fields);
        QFETCH(std::vector<QStringList>, expected);
        QFETCH(int, skipped);
        // WriteToAllFrames edits frames in place and returns the number of frames it skipped.
        QCOMPARE(WriteToAllFrames(frames, index, fields), skipped);
        QCOMPARE(frames, expected);
    }

    // The value is read from the live layer, stored first, and the project is marked modified only when a
    // frame took it.
    void clickOnAProject() {
        Project project;
        project.LoadFrames({{kBackground, Ellipse(1), kBorder}, {kBackground, Ellipse(2), kBorder}},
                           "/p/a.mrp");
        // Makes frame 2 the live frame, so the edit below exists only in the live layer until the
        // apply stores it.
        project.ChangeFrame(2);
        project.LiveFrame().layer(1).name = Ellipse(2500);

        // Both frames end up with the live value, including frame 1, which never held X=2500.
        ApplyOutcome outcome = ApplyArrowToAllFrames(project, "Apply_Left1", 1);
        QVERIFY(outcome.applied);
        QCOMPARE(outcome.skippedFrames, 0);
        QVERIFY(project.Modified());
        for (int n : {1, 2})
            QCOMPARE(project.Frames()[size_t(n)].at(1), Ellipse(2500));

        // The border row reads the last line; an index outside the frame or a missing key applies nothing.
        QVERIFY(ApplyArrowToAllFrames(project, "Apply_Bevel4", 1).applied);
        // Index 7 lies outside the frame, so nothing is applied.
        QVERIFY(!ApplyArrowToAllFrames(project, "Apply_Left1", 7).applied);
        // A live line without "X=" gives no value to copy.
        project.LiveFrame().layer(1).name = "Ellipse,Y=0";
        QVERIFY(!ApplyArrowToAllFrames(project, "Apply_Left1", 1).applied);
        QVERIFY(!ApplyArrowToAllFrames(project, "Apply_Nothing1", 1).applied);

        Project unchanged;
        unchanged.LoadFrames({{kBackground, kBorder}, {kBackground, kBorder}}, "/p/b.mrp");
        unchanged.Frames()[2] = {kBorder};
        unchanged.LiveFrame().layer(0).name = "Main Background,W=10";
        // The result 2 is checked together with the Modified flag, which must stay false because
        // no frame took the value.
        QCOMPARE(ApplyToAllFrames(unchanged, 0, {{"Delay=", "5"}}), 2);
        QVERIFY(!unchanged.Modified());
    }

    void frameControls_data() {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("key"); // empty: not handled
        QTest::addColumn<int>("stored");
        QTest::addColumn<QStringList>("allFrames");
        QTest::addColumn<bool>("reshow");
        QTest::addColumn<bool>("resetsDelayArrow");
        QTest::newRow("width") << "E_Width0" << QVariant("500") << "W" << 500 << QStringList{"W=500"} << true
                               << false;
        // An empty field, as while typing, still stores 468 rather than being refused.
        QTest::newRow("width empty while typing")
            << "E_Width0" << QVariant("") << "W" << 468 << QStringList{"W=468"} << true << false;
        // A width of 0 is not handled, so nothing is written.
        QTest::newRow("width 0 is not applied")
            << "E_Width0" << QVariant("0") << "" << 0 << QStringList() << false << false;
        // 9999 is limited to 4096.
        QTest::newRow("height beyond the limit")
            << "E_Height0" << QVariant("9999") << "H" << 4096 << QStringList{"H=4096"} << true << false;
        QTest::newRow("height empty")
            << "E_Height0" << QVariant("") << "H" << 60 << QStringList{"H=60"} << true << false;
        // A delay changes only this frame: nothing is written to all frames, and the delay arrow
        // is reset.
        QTest::newRow("delay: this frame only")
            << "E_Delay0" << QVariant("250") << "Delay" << 250 << QStringList() << false << true;
        QTest::newRow("delay empty") << "E_Delay0" << QVariant("") << "Delay" << 100 << QStringList() << false
                                     << true;
        QTest::newRow("desktop colour") << "BTN_DeskTopColor0" << QVariant(255) << "DeskTopColor" << 255
                                        << QStringList{"DeskTopColor=255"} << true << false;
        QTest::newRow("loop off") << "CHB_Loop5" << QVariant(false) << "Loop" << 0 << QStringList{"Loop=0"}
                                  << false << false;
        QTest::newRow("transparent colour") << "BTN_TranspColor5" << QVariant(65280) << "TrColor" << 65280
                                            << QStringList{"TrColor=65280"} << false << false;
        QTest::newRow("colour count selected") << "RB_64" << QVariant(true) << "MaxColors" << 64
                                               << QStringList{"MaxColors=64"} << false << false;
        // A radio button that turns off writes nothing; only the one that turns on stores
        // MaxColors.
        QTest::newRow("colour count unselected")
            << "RB_64" << QVariant(false) << "" << 0 << QStringList() << false << false;
        QTest::newRow("smaller file on") << "CHB_SmallerFile5" << QVariant(true) << "SmallerFile" << 1
                                         << QStringList{"SmallerFile=1"} << false << false;
        QTest::newRow("smaller file off") << "CHB_SmallerFile5" << QVariant(false) << "SmallerFile" << 0
                                          << QStringList{"SmallerFile=0"} << false << false;
        QTest::newRow("quality") << "TB_Quality5" << QVariant(35) << "Quality" << 35
                                 << QStringList{"Quality=35"} << false << false;
        // Quality is bounded to 0..100, as the next row also shows from below.
        QTest::newRow("quality above the top") << "TB_Quality5" << QVariant(140) << "Quality" << 100
                                               << QStringList{"Quality=100"} << false << false;
        QTest::newRow("quality below 0")
            << "TB_Quality5" << QVariant(-3) << "Quality" << 0 << QStringList{"Quality=0"} << false << false;
        // A value that is not a number is not handled.
        QTest::newRow("quality not a number")
            << "TB_Quality5" << QVariant("high") << "" << 0 << QStringList() << false << false;
        // The field counts kilobytes, so 150 is stored as 150 × 1000 = 150000.
        QTest::newRow("budget in kilobytes, stored in bytes")
            << "UD_FitUnder5" << QVariant(150) << "MaxBytes" << 150000 << QStringList{"MaxBytes=150000"}
            << false << false;
        QTest::newRow("budget off") << "UD_FitUnder5" << QVariant(0) << "MaxBytes" << 0
                                    << QStringList{"MaxBytes=0"} << false << false;
        // 5000000 is capped at 99999, giving 99999 × 1000 = 99999000 bytes.
        QTest::newRow("budget beyond the limit")
            << "UD_FitUnder5" << QVariant(5000000) << "MaxBytes" << 99999000
            << QStringList{"MaxBytes=99999000"} << false << false;
        QTest::newRow("not a frame control")
            << "E_Left1" << QVariant("5") << "" << 0 << QStringList() << false << false;
    }
    void frameControls() {
        QFETCH(QString, source);
        QFETCH(QVariant, value);
        QFETCH(QString, key);
        QFETCH(int, stored);
        QFETCH(QStringList, allFrames);
        QFETCH(bool, reshow);
        QFETCH(bool, resetsDelayArrow);
        const FrameChange change = ApplyFrameControl(source, kBackground, value);
        QCOMPARE(change.handled, !key.isEmpty());
        // IsFrameControl depends only on the name, so it holds even for rows not handled because
        // of their value; E_Left1 is the only non-frame source in this table.
        QCOMPARE(IsFrameControl(source), source != u"E_Left1");
        if (!change.handled)
            return;
        QCOMPARE(DecodeInt(change.line, key), stored);
        // Line 0 is rebuilt in its key order; a key the line lacked comes last.
        const QString expected = kBackground.contains(key + "=")
                                     ? ReplaceValue(kBackground, key + "=", stored)
                                     : kBackground + "," + key + "=" + QString::number(stored);
        QCOMPARE(change.line, expected);
        // Joins each pair into text such as "W=500" so it can be compared with the column.
        QStringList written;
        for (const auto& [k, v] : change.allFrames)
            written << k + v;
        QCOMPARE(written, allFrames);
        QCOMPARE(change.reshowFrame, reshow);
        QCOMPARE(change.resetDelayArrow, resetsDelayArrow);
    }

    // The quality and the budget round-trip through line 0; absent keys stay absent (older files build the
    // smaller file as before) and read as the default quality and no budget; damaged values are bounded.
    void qualityAndBudgetKeys_data() {
        QTest::addColumn<QString>("tail");
        QTest::addColumn<int>("quality");
        QTest::addColumn<int>("budget");
        // Absent keys read as quality 70 and no budget.
        QTest::newRow("absent") << "" << 70 << 0;
        QTest::newRow("set") << ",SmallerFile=1,Quality=42,MaxBytes=150000" << 42 << 150000;
        // 400 reads as 100, and -5 reads as 0.
        QTest::newRow("beyond the ends") << ",Quality=400,MaxBytes=-5" << 100 << 0;
        QTest::newRow("below 0") << ",Quality=-1" << 0 << 0;
    }
    void qualityAndBudgetKeys() {
        QFETCH(QString, tail);
        QFETCH(int, quality);
        QFETCH(int, budget);
        const QString line = kBackground + tail;
        // The round trip returns the exact line, even for out-of-range values, so decoding keeps
        // raw values and only the Stored* readers bound them.
        QCOMPARE(BuildBackgroundLine(DecodeBackgroundValues(line)), line);
        QCOMPARE(StoredQuality(line), quality);
        QCOMPARE(StoredBudgetBytes(line), budget);
    }

    // Ticking transparency takes the frame's background colour; unticking keeps the transparent colour.
    // Both write the two keys into every frame, and line 0 is rebuilt whole in its key order.
    void transparency() {
        // Extra=1 is absent from the rebuilt line, and keys the line lacked appear with 0 in their
        // fixed order.
        const QString line = "Main Background,BackgrColor=16777215,TrColor=5,Extra=1";
        FrameChange on = ApplyFrameControl("CHB_Transp5", line, true);
        QCOMPARE(on.line,
                 "Main Background,DeskTopColor=0,W=0,H=0,Delay=0,BackgrColor=16777215,AddGrad=0,"
                 "Gradient=0,GradColor1=0,GradColor2=0,Loop=0,Transp=1,TrColor=16777215,MaxColors=0");
        // Ticking copies BackgrColor 16777215 into TrColor.
        QCOMPARE(on.allFrames, (QList<KeyValue>{{"Transp=", "1"}, {"TrColor=", "16777215"}}));
        QVERIFY(on.refreshFields);
        FrameChange off = ApplyFrameControl("CHB_Transp5", line, false);
        // Unticking keeps TrColor at 5.
        QCOMPARE(off.allFrames, (QList<KeyValue>{{"Transp=", "0"}, {"TrColor=", "5"}}));
    }

    // limited is what LimitedFieldText caps the text to; leaving is the list of texts from
    // FrameFieldLeavingTexts when the field is left.
    void frameFieldTexts_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("limited"); // empty: the text stays
        QTest::addColumn<QStringList>("leaving");
        QTest::newRow("leading zeros") << "E_Width0"
                                       << "0050"
                                       << "" << QStringList{"50"};
        QTest::newRow("empty width") << "E_Width0"
                                     << ""
                                     << "" << QStringList{"468"};
        QTest::newRow("empty delay") << "E_Delay0"
                                     << ""
                                     << "" << QStringList{"100"};
        // An empty list means the field's text is left as it is.
        QTest::newRow("a delay of 0 stays") << "E_Delay0"
                                            << "0"
                                            << "" << QStringList();
        // The field gets "0" and then the stored height "60".
        QTest::newRow("a size of 0 shows the stored size") << "E_Height0"
                                                           << "000"
                                                           << "" << QStringList{"0", "60"};
        QTest::newRow("width beyond the limit") << "E_Width0"
                                                << "5000"
                                                << "4096" << QStringList();
        // Eleven digits do not fit an int, yet they are still limited to 4096 rather than being
        // refused.
        QTest::newRow("too many digits for a number") << "E_Width0"
                                                      << "99999999999"
                                                      << "4096" << QStringList{};
        // 655350 is 65535 hundredths of a second, the largest 16-bit GIF delay, counted in
        // milliseconds.
        QTest::newRow("the longest delay of a GIF") << "E_Delay0"
                                                    << "700000"
                                                    << "655350" << QStringList();
    }
    void frameFieldTexts() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, limited);
        QFETCH(QStringList, leaving);
        // Every field in this table must have a rule; a null rule would stop the row before it is
        // dereferenced.
        const NumberFieldRule* rule = FindFrameFieldRule(field);
        QVERIFY(rule);
        // value_or turns "no limit" into an empty string, which matches the column's empty
        // convention.
        QCOMPARE(LimitedFieldText(text, *rule, rule->range).value_or(QString()), limited);
        // The leaving texts are checked only when the text was not limited.
        if (limited.isEmpty())
            QCOMPARE(FrameFieldLeavingTexts(field, text, kBackground), leaving);
    }
};

MORLO_TEST(ApplyToAllTests)
#include "apply_to_all_tests.moc"
