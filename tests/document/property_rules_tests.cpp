// What the object inspector's controls do to lines, without widgets: the number fields' typing filter,
// limits and leaving rules, every control's key, default and arrow, the spin ranges that follow from the
// lines, and the border colours.

#include "common/test_registry.h"
#include "document/number_field_rules.h"
#include "document/placement_rules.h"
#include "document/property_rules.h"
#include "model/default_lines.h"
#include "model/object_line.h"

#include <QTest>
#include <functional>

using namespace morlo;

namespace {

// Default lines for three kinds. The picture line is spelled out so that its natural size W0 x H0
// (40 x 30) differs from its W x H (100 x 90), with AutoSize off.
const QString kEllipse = NewObjectLine(ObjectKind::Ellipse);
const QString kPolygon = NewObjectLine(ObjectKind::Polygon);
const QString kText = NewObjectLine(ObjectKind::Text);
const QString kPicture = QStringLiteral(
    "Picture,X=5,Y=6,W0=40,H0=30,W=100,H=90,AutoSize=0,Angle=10,Transp=200,Visible=1,FileName=a.png");

// The inspected line comes first, then the background and the border, the order ApplyControl reads
// the view in.
FrameLinesView Inspecting(const QString& line) {
    return {line, DefaultBackgroundLine(), DefaultBorderLine()};
}

// Packs red into the low byte, then green, then blue, so Rgb(255, 0, 0) is 255.
int Rgb(int r, int g, int b) {
    return r | (g << 8) | (b << 16);
}

} // namespace

class PropertyRulesTests : public QObject {
    Q_OBJECT
private slots:
    void placementBounds() {
        // Left and top are clamped to the range -2000 to 2000.
        QCOMPARE(ClampLeftTop(-2500), -2000);
        QCOMPARE(ClampLeftTop(2001), 2000);
        QCOMPARE(ClampLeftTop(-7), -7);
        // The size minimum is 2 when the flag is false and 0 when it is true; the maximum is 1000
        // either way.
        QCOMPARE(ClampSize(1, false), 2);
        QCOMPARE(ClampSize(0, true), 0);
        QCOMPARE(ClampSize(1200, true), 1000);
    }

    void typingFilter() {
        for (QChar c : QStringLiteral("0123456789\b\t"))
            QVERIFY2(IsAcceptedTypedCharacter(c), qPrintable(QString(c)));
        // Minus, plus, blanks, letters, point, comma and line breaks are refused, so a negative
        // value cannot be typed into a number field.
        for (QChar c : QStringLiteral("-+ a.,\n\r"))
            QVERIFY2(!IsAcceptedTypedCharacter(c), qPrintable(QString(c)));
    }

    void everyFieldHasASpinOfItsRow() {
        QCOMPARE(NumberFieldRules().size(), size_t(25));
        for (const NumberFieldRule& rule : NumberFieldRules())
            QCOMPARE(rule.spin.mid(3), rule.field.mid(2));
        // The text field is a control ApplyControl handles, but it has no number field rule.
        QVERIFY(!FindNumberFieldRule("E_Text2"));
    }

    // Typed text beyond a bound the field enforces is replaced by the spin's bound at once.
    void limits_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("min");
        QTest::addColumn<int>("max");
        QTest::addColumn<QString>("expected"); // empty: the text stays
        // Only a bound the field itself enforces replaces the text. The width minimum is not
        // enforced while typing, and the text border and font size fields enforce no limit at all.
        QTest::newRow("left above") << "E_Left1"
                                    << "5000" << -2000 << 2000 << "2000";
        QTest::newRow("top below") << "E_Top3"
                                   << "-2500" << -2000 << 2000 << "-2000";
        QTest::newRow("left inside") << "E_Left2"
                                     << "1999" << -2000 << 2000 << "";
        QTest::newRow("width above") << "E_Width2"
                                     << "1200" << 2 << 1000 << "1000";
        QTest::newRow("width below: minimum not enforced") << "E_Width1"
                                                           << "1" << 2 << 1000 << "";
        // Empty text reads as 0, which is within 0 to 255, so it stays.
        QTest::newRow("not a number reads 0") << "E_Transp1"
                                              << "" << 0 << 255 << "";
        QTest::newRow("spacing") << "E_Spacing2"
                                 << "300" << -10 << 200 << "200";
        QTest::newRow("text border: no limit") << "E_BorderW2"
                                               << "99" << 0 << 50 << "";
        QTest::newRow("font size: no limit") << "E_FSize2"
                                             << "999" << 0 << 150 << "";
        // Here the maximum comes from the lines, as with BevelRange, so it is passed in per row.
        QTest::newRow("bevel: present maximum") << "E_Bevel4"
                                                << "50" << 0 << 13 << "13";
        QTest::newRow("shape border: present maximum") << "E_BorderW1"
                                                       << "25" << 0 << 20 << "20";
    }
    void limits() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(int, min);
        QFETCH(int, max);
        QFETCH(QString, expected);
        const std::optional<QString> limited =
            LimitedFieldText(text, *FindNumberFieldRule(field), {min, max});
        // A nullopt result, meaning the text stays, becomes an empty string to match the expected
        // column.
        QCOMPARE(limited.value_or(QString()), expected);
    }

    // Leaving a field: leading zeros, empty text, values below the spin's minimum; each step is a change.
    void leaving_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("min");
        QTest::addColumn<QStringList>("expected");
        // Each entry is one successive text written to the field, and an empty list means no
        // change. At most three leading zeros are removed, so 00005 becomes 05.
        QTest::newRow("05") << "E_Left1"
                            << "05" << -2000 << QStringList{"5"};
        QTest::newRow("0005") << "E_Left1"
                              << "0005" << -2000 << QStringList{"5"};
        QTest::newRow("00005: three zeros at most") << "E_Left1"
                                                    << "00005" << -2000 << QStringList{"05"};
        QTest::newRow("0000") << "E_Angle1"
                              << "0000" << 0 << QStringList{"0"};
        QTest::newRow("000 transparency") << "E_Transp1"
                                          << "000" << 0 << QStringList{"0"};
        QTest::newRow("no change") << "E_Angle1"
                                   << "45" << 0 << QStringList{};
        // Empty fields take per-field defaults: a shape width of 10, a transparency of 255, a font
        // size of 28, a text border of 8, a radius of 2 and a spacing of 1.
        QTest::newRow("empty shape width") << "E_Width1"
                                           << "" << 2 << QStringList{"10"};
        QTest::newRow("blank transparency") << "E_Transp2"
                                            << "  " << 0 << QStringList{"255"};
        // Empty text width is first written as 0 and then raised to the minimum of 2, which is two
        // changes.
        QTest::newRow("empty text width, raised") << "E_Width2"
                                                  << "" << 2 << QStringList{"0", "2"};
        QTest::newRow("empty font size") << "E_FSize2"
                                         << "" << 0 << QStringList{"28"};
        QTest::newRow("empty text border") << "E_BorderW2"
                                           << "" << 0 << QStringList{"8"};
        QTest::newRow("empty radius") << "E_Radius1"
                                      << "" << 0 << QStringList{"2"};
        QTest::newRow("empty spacing") << "E_Spacing2"
                                       << "" << -10 << QStringList{"1"};
        QTest::newRow("width 1 raised") << "E_Width1"
                                        << "1" << 2 << QStringList{"2"};
        // Stripping the zero gives 1, and leaving then raises it to the minimum 2 as a second
        // change.
        QTest::newRow("01 raised after stripping") << "E_Height2"
                                                   << "01" << 2 << QStringList{"1", "2"};
        // The picture width minimum is 0, so 0 is neither stripped nor raised.
        QTest::newRow("picture width 0 stays") << "E_Width3"
                                               << "0" << 0 << QStringList{};
        QTest::newRow("polygon of 1 point") << "E_Radius1"
                                            << "1" << 2 << QStringList{"2"};
    }
    void leaving() {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(int, min);
        QFETCH(QStringList, expected);
        // Only the minimum varies per row; the maximum is fixed at 1000.
        QCOMPARE(LeavingTexts(text, *FindNumberFieldRule(field), {min, 1000}), expected);
    }

    // Every control: the key it sets, the value it takes, the arrow it resets and what follows.
    void controls() {
        // Each case names the control, the line inspected, how the control values are filled, the
        // key expected in the rebuilt line with its value, the single arrow to reset, and the
        // follow-up, which is Repaint unless given.
        struct Case {
            const char* source;
            QString line;
            std::function<void(ControlValues&)> set;
            const char* key;
            QString expected;
            const char* arrow;
            AfterChange after = AfterChange::Repaint;
        };
        // Each helper returns a setter that fills a single member of ControlValues.
        const auto text = [](const char* t) { return [t](ControlValues& v) { v.text = t; }; };
        const auto color = [](int c) { return [c](ControlValues& v) { v.color = c; }; };
        const auto index = [](int i) { return [i](ControlValues& v) { v.index = i; }; };
        const auto check = [](bool on) { return [on](ControlValues& v) { v.checked = on; }; };
        // Also supplies a 123 x 45 layer size. Unchecking picture AutoSize takes W from the layer,
        // 123, while checking it takes W from W0, 40.
        const auto layerSize = [](bool on) {
            return [on](ControlValues& v) {
                v.checked = on;
                v.layerSize = QSize(123, 45);
            };
        };
        // Visibility and AutoSize changes repaint and then show the result.
        const auto show = AfterChange::RepaintThenShow;
        // Unparsable or empty text falls back per field: Y becomes 0, FSize 28, Transp 255, Radius
        // 2, text BorderW 8 and Spacing 1. Some controls share an arrow, such as the border width
        // and colour sharing Apply_Border1.
        const std::vector<Case> cases = {
            {"E_Left1", kEllipse, text("15"), "X", "15", "Apply_Left1"},
            {"E_Top1", kEllipse, text("x"), "Y", "0", "Apply_Top1"},
            {"E_Transp1", kEllipse, text(""), "Transp", "255", "Apply_Transp1"},
            {"E_BorderW1", kEllipse, text("7"), "BorderW", "7", "Apply_Border1"},
            {"CB_Fill1", kEllipse, index(5), "FillType", "5", "Apply_Fill1"},
            {"BTN_BckgrCol1", kEllipse, color(42), "BackgrColor", "42", "Apply_BckgrCol1"},
            {"BTN_BorderCol1", kEllipse, color(43), "BorderColor", "43", "Apply_Border1"},
            {"E_Radius1", kPolygon, text(""), "Radius", "2", "Apply_Radius1"},
            {"E_Angle1", kEllipse, text("50"), "Angle", "50", "Apply_Angle1"},
            {"BTN_StartCol1", kEllipse, color(44), "GradColor1", "44", "Apply_StartCol1"},
            {"BTN_EndCol1", kEllipse, color(45), "GradColor2", "45", "Apply_EndCol1"},
            {"CHB_Visible1", kEllipse, check(false), "Visible", "0", "Apply_Visible1", show},
            {"E_Left2", kText, text("3"), "X", "3", "Apply_Left2"},
            {"E_BorderW2", kText, text(""), "BorderW", "8", "Apply_Border2"},
            {"E_Angle2", kText, text("90"), "Angle", "90", "Apply_Angle2"},
            {"BTN_BorderCol2", kText, color(46), "BorderColor", "46", "Apply_Border2"},
            {"E_FSize2", kText, text("?"), "FSize", "28", "Apply_Font2"},
            {"BTN_FColor2", kText, color(47), "FColor", "47", "Apply_Font2"},
            {"E_Transp2", kText, text("100"), "Transp", "100", "Apply_Transp2"},
            {"CHB_AutoSize2", kText, layerSize(false), "AutoSize", "0", "Apply_AutoSize2", show},
            {"CB_Fill2", kText, index(3), "Fill", "3", "Apply_Fill2"},
            {"BTN_StartCol2", kText, color(48), "GradColor1", "48", "Apply_StartCol2"},
            {"BTN_EndCol2", kText, color(49), "GradColor2", "49", "Apply_EndCol2"},
            {"CHB_Antialiasing2", kText, check(false), "Antialiasing", "0", "Apply_Antialiasing2"},
            {"CHB_Visible2", kText, check(false), "Visible", "0", "Apply_Visible2", show},
            {"E_Spacing2", kText, text(""), "Spacing", "1", "Apply_Spacing2"},
            {"E_Top3", kPicture, text("9"), "Y", "9", "Apply_Top3"},
            {"E_Transp3", kPicture, text("abc"), "Transp", "255", "Apply_Transp3"},
            {"E_Angle3", kPicture, text("180"), "Angle", "180", "Apply_Angle3"},
            {"CHB_AutoSize3", kPicture, layerSize(true), "W", "40", "Apply_AutoSize3", show},
            {"CHB_AutoSize3", kPicture, layerSize(false), "W", "123", "Apply_AutoSize3", show},
            {"CHB_Visible3", kPicture, check(false), "Visible", "0", "Apply_Visible3", show},
        };
        for (const Case& c : cases) {
            ControlValues values;
            c.set(values);
            const PropertyChange change = ApplyControl(c.source, Inspecting(c.line), values);
            // The failure message is the control name plus the kind word before the line's first
            // comma.
            const QString what = QString::fromLatin1(c.source) + " " + c.line.left(c.line.indexOf(u','));
            QVERIFY2(change.handled, qPrintable(what));
            // Object controls always target the inspected line here, never the background or the
            // border.
            QCOMPARE(change.target, TargetLine::Inspected);
            QCOMPARE(DecodeStr(change.line, c.key), c.expected);
            QCOMPARE(change.arrows, QStringList{c.arrow});
            QCOMPARE(change.after, c.after);
            QVERIFY(change.markModified);
            // The line is rebuilt in its kind's layout: the kind word first, the other keys as they were.
            QCOMPARE(DecodeStr(change.line, QString()), DecodeStr(c.line, QString()));
            // For these default lines an equal comma count shows that no key was added or dropped.
            QCOMPARE(change.line.count(u','), c.line.count(u','));
        }
    }

    // Both size rows write W and H from both fields; the arrow is the source's own.
    void sizeRowsWriteBothFields() {
        ControlValues values;
        // The height text is empty, so H takes the shape default of 10.
        values.widthText = "1000"; // a 1200 wide shape shows 1000 in its field
        values.heightText = "";
        const QString wide = ReplaceValue(kEllipse, "W=", 1200);
        const PropertyChange change = ApplyControl("E_Height1", Inspecting(wide), values);
        QCOMPARE(DecodeInt(change.line, "W"), 1000);
        QCOMPARE(DecodeInt(change.line, "H"), 10);
        QCOMPARE(change.arrows, QStringList{"Apply_Height1"});
        // The same values on a picture's width field reset that field's own arrow.
        QCOMPARE(ApplyControl("E_Width3", Inspecting(kPicture), values).arrows, QStringList{"Apply_Width3"});
    }

    void rebuildDropsForeignKeysAndWritesMissingOnesAsZero() {
        // The line carries the foreign key Foo and lacks most of the Ellipse keys.
        const QString odd = QStringLiteral("Ellipse,X=1,Y=2,Foo=9,W=30,H=20");
        ControlValues values;
        values.text = "4";
        const PropertyChange change = ApplyControl("E_Angle1", Inspecting(odd), values);
        // The rebuilt line follows the kind's fixed key order: Foo is gone, every missing key is
        // written as 0, and only Angle takes the typed 4.
        QCOMPARE(change.line,
                 QStringLiteral("Ellipse,X=1,Y=2,W=30,H=20,Transp=0,BackgrColor=0,BorderColor=0,"
                                "BorderW=0,FillType=0,Radius=0,Angle=4,GradColor1=0,GradColor2=0,"
                                "Visible=0"));
    }

    // The text field leaves everything before "Txt=" alone and stores commas escaped.
    void textFieldReplacesOnlyTheText() {
        // Unlike other controls, the text field keeps everything before Txt= verbatim, including
        // the odd key, and does not rebuild the line.
        const QString head = QStringLiteral("Text,X=1,Odd=a b,FName=Times New Roman,");
        ControlValues values;
        values.text = "a,b,c";
        const PropertyChange change = ApplyControl("E_Text2", Inspecting(head + "Txt=a=&#130;b"), values);
        // Each typed comma is stored as the escape sequence, and the old text is replaced
        // entirely.
        QCOMPARE(change.line, head + "Txt=a=&#130;b=&#130;c");
        QCOMPARE(change.arrows, QStringList{"Apply_Text2"});
    }

    void fontButtonSetsEveryFontKey() {
        ControlValues values;
        // The members are filled as family, size, colour, bold, italic, underline and strikeout,
        // judging by the expected line. The comma in the family becomes a blank, leaving two
        // blanks.
        values.font = {"Liberation, Sans", 20, 255, true, false, true, true};
        const PropertyChange change = ApplyControl("BTN_Font2", Inspecting(kText), values);
        QVERIFY(change.line.contains("FName=Liberation  Sans,FSize=20,FColor=255,FBold=1,FItalic=0,"
                                     "FUnderline=1,FStrikeout=1,"));
        QCOMPARE(change.arrows, QStringList{"Apply_Font2"});
    }

    void loadingAPicture() {
        ControlValues values;
        // Fills the natural size, a 468 x 60 size matching the default frame, and the file name.
        values.picture = {QSize(2000, 1500), QSize(468, 60), "big.png"};
        PropertyChange change = ApplyControl("BTN_Load3", Inspecting(kPicture), values);
        // A 2000 x 1500 picture sets W0 and H0 to its natural size, while W and H become 100 x 100
        // and AutoSize stays 0.
        QCOMPARE(change.line,
                 QStringLiteral("Picture,X=5,Y=6,W0=2000,H0=1500,W=100,H=100,AutoSize=0,Angle=10,"
                                "Transp=200,Visible=1,FileName=big.png"));
        QCOMPARE(change.after, AfterChange::RepaintThenShow);
        // These smaller pictures, one of them wider than the 468 frame, take their natural size as
        // W and H and switch AutoSize on.
        for (QSize natural : {QSize(400, 300), QSize(600, 40)}) {
            values.picture = {natural, QSize(468, 60), "small.png"};
            change = ApplyControl("BTN_Load3", Inspecting(kPicture), values);
            QCOMPARE(DecodeInt(change.line, "W"), natural.width());
            QCOMPARE(DecodeInt(change.line, "H"), natural.height());
            QCOMPARE(DecodeInt(change.line, "AutoSize"), 1);
        }
    }

    // After a drag the layer's position is written back, kept within the bounds, without marking.
    void positionWriteBack() {
        ControlValues values;
        values.layerPosition = QPoint(-2500, 17);
        for (const QString& line : {kEllipse, kText, kPicture}) {
            // The same write-back applies to every object kind. X of -2500 is clamped to -2000,
            // while Y of 17 passes through unchanged.
            const PropertyChange change = ApplyControl(kInspectorSource, Inspecting(line), values);
            QCOMPARE(DecodeInt(change.line, "X"), -2000);
            QCOMPARE(DecodeInt(change.line, "Y"), 17);
            QCOMPARE(change.after, AfterChange::Nothing);
            QVERIFY(!change.markModified);
            QVERIFY(change.arrows.isEmpty());
        }
    }

    // Controls without a rule for the kind (spins, another group's controls) change nothing.
    void unhandledSources() {
        // Spins, text-group and border-group controls are not handled while an ellipse is
        // inspected.
        for (const char* source : {"UD_Left1", "E_Left2", "CB_Fill2", "BTN_Color4"})
            QVERIFY2(!ApplyControl(source, Inspecting(kEllipse), {}).handled, source);
        // An object control is not handled while the border line is inspected.
        QVERIFY(!ApplyControl("E_Left1", Inspecting(DefaultBorderLine()), {}).handled);
    }

    // Background and border controls write line 0 or the last line, whichever of the two is inspected.
    void backgroundAndBorderControls() {
        struct Case {
            const char* source;
            TargetLine target;
            const char* key;
            const char* arrow;
        };
        const std::vector<Case> cases = {
            {"CHB_AddGradient4", TargetLine::Background, "AddGrad", "Apply_AddGradient4"},
            {"CB_Gradient4", TargetLine::Background, "Gradient", "Apply_Gradient4"},
            {"BTN_bckgrCol4", TargetLine::Background, "BackgrColor", "Apply_BckgrCol4"},
            {"BTN_StartCol4", TargetLine::Background, "GradColor1", "Apply_StartCol4"},
            {"BTN_EndCol4", TargetLine::Background, "GradColor2", "Apply_EndCol4"},
            {"E_Bevel4", TargetLine::Border, "W1", "Apply_Bevel4"},
            {"E_Border4", TargetLine::Border, "W2", "Apply_Border4"},
            {"CB_InnerStyle4", TargetLine::Border, "InnerStyle", "Apply_InnerStyle4"},
            {"CB_OuterStyle4", TargetLine::Border, "OuterStyle", "Apply_OuterStyle4"},
            {"CHB_AddBorders4", TargetLine::Border, "AddBorders", "Apply_AddBorders4"},
            {"BTN_HighLight4", TargetLine::Border, "Col2", "Apply_HighLight4"},
            {"BTN_Shadow4", TargetLine::Border, "Col3", "Apply_Shadow4"},
        };
        // Every value kind is set to 3, so each control can be checked against its own key;
        // checkboxes write 1 instead.
        ControlValues values;
        values.text = "3";
        values.index = 3;
        values.checked = true;
        values.color = 3;
        // The target follows the control, not the line inspected, so each case is run with both
        // the background and the border under inspection.
        for (const QString& inspected : {DefaultBackgroundLine(), DefaultBorderLine()}) {
            for (const Case& c : cases) {
                const PropertyChange change =
                    ApplyControl(c.source, {inspected, DefaultBackgroundLine(), DefaultBorderLine()}, values);
                QVERIFY2(change.handled, c.source);
                QCOMPARE(change.target, c.target);
                const bool flag = QByteArray(c.source).startsWith("CHB_");
                QCOMPARE(DecodeInt(change.line, c.key), flag ? 1 : 3);
                QCOMPARE(change.arrows, QStringList{c.arrow});
            }
        }
    }

    // The band colour sets the highlight (a third of it, two thirds white) and the shadow (two thirds of it).
    void borderColourSetsHighlightAndShadow() {
        ControlValues values;
        values.color = Rgb(255, 0, 0);
        // The inspected line here is the border itself, passed first.
        const PropertyChange change = ApplyControl(
            "BTN_Color4", {DefaultBorderLine(), DefaultBackgroundLine(), DefaultBorderLine()}, values);
        // Col1 takes the chosen colour unchanged.
        QCOMPARE(DecodeInt(change.line, "Col1"), Rgb(255, 0, 0));
        QCOMPARE(DecodeInt(change.line, "Col2"), Rgb(255, 171, 171));
        QCOMPARE(DecodeInt(change.line, "Col3"), Rgb(168, 0, 0));
        QCOMPARE(change.arrows, QStringList{"Apply_Color4"});
        QCOMPARE(change.after, AfterChange::RepaintThenShow);
    }

    void spinRangesFromLines() {
        // The shape border range depends on the line's height: the default ellipse allows up to
        // 20, H 3 allows 1, and a negative H allows 0.
        QCOMPARE(ShapeBorderRange(kEllipse), (SpinRange{0, 20}));
        QCOMPARE(ShapeBorderRange(ReplaceValue(kEllipse, "H=", 3)), (SpinRange{0, 1}));
        QCOMPARE(ShapeBorderRange(ReplaceValue(kEllipse, "H=", -8)), (SpinRange{0, 0}));
        // A rounded rectangle's radius runs from 0 to 80, while a polygon's point count runs from
        // 2 to 10.
        QCOMPARE(RadiusRange(NewObjectLine(ObjectKind::RoundedRectangle)), (SpinRange{0, 80}));
        QCOMPARE(RadiusRange(kPolygon), (SpinRange{2, 10}));

        const QString background = DefaultBackgroundLine();           // 468 x 60
        const QString border = DefaultBorderLine();                   // W1 1, W2 4, outer raised, inner inset
        QCOMPARE(BevelRange(background, border), (SpinRange{0, 13})); // 60 / 4 - 4 / 2
        QCOMPARE(BorderBandRange(background, border), (SpinRange{0, 28})); // 60 / 2 - 1 - 1
        const QString flat = ReplaceValue(ReplaceValue(border, "OuterStyle=", 0), "InnerStyle=", 0);
        // With both styles flat and no band, the bevel can take the full height of 60.
        QCOMPARE(BevelRange(background, ReplaceValue(flat, "W2=", 0)), (SpinRange{0, 60}));
        // With flat styles, the band range is half the height, 60 / 2 = 30.
        QCOMPARE(BorderBandRange(background, flat), (SpinRange{0, 30}));
        // A bevel wider than half the frame never makes a limit negative.
        QCOMPARE(BorderBandRange(background, ReplaceValue(border, "W1=", 100)), (SpinRange{0, 0}));
        // A zero-height background leaves no room for a bevel.
        QCOMPARE(BevelRange(ReplaceValue(background, "H=", 0), border), (SpinRange{0, 0}));
    }

    void moveOnly() {
        // The default text line is move only. Turning its AutoSize off makes it sizable, while a
        // picture is move only only when AutoSize is 1, and an ellipse never is.
        QVERIFY(IsMoveOnly(kText));
        QVERIFY(!IsMoveOnly(ReplaceValue(kText, "AutoSize=", 0)));
        QVERIFY(IsMoveOnly(ReplaceValue(kPicture, "AutoSize=", 1)));
        QVERIFY(!IsMoveOnly(kPicture));
        QVERIFY(!IsMoveOnly(kEllipse));
    }
};

MORLO_TEST(PropertyRulesTests)
#include "property_rules_tests.moc"
