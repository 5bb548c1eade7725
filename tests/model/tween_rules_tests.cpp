// The tween rules over lines: easing, rounding, colours, which keys tween and which switch, how the lines
// of two key frames are matched, and that tweened frames survive a project file.

#include "common/test_registry.h"
#include "model/default_lines.h"
#include "model/object_line.h"
#include "model/project_file.h"
#include "model/tween_rules.h"

#include <QTest>

using namespace morlo;

// Lets Easing be a QTest data column.
Q_DECLARE_METATYPE(morlo::Easing)

namespace {

// Builds a default ellipse line with X and Y replaced; Y defaults to 0, so Ellipse(5) has X 5 and
// Y 0.
QString Ellipse(int x, int y = 0) {
    return ReplaceValue(ReplaceValue(NewObjectLine(ObjectKind::Ellipse), "X=", x), "Y=", y);
}

// Background line first, border line last, objects in between: the frame layout TweenFrame matches
// against.
QStringList Frame(const QStringList& objects) {
    return QStringList{DefaultBackgroundLine()} + objects + QStringList{DefaultBorderLine()};
}

// Values of `key` in the lines of the in-betweens, from 1 to `count`.
QList<int> Series(const QString& from, const QString& to, const char* key, Easing easing, int count) {
    // The start line also serves as the base, so keys the two ends agree on keep the start's
    // values.
    QList<int> values;
    // Steps 1 to count are the in-betweens only; the key frames themselves are never produced.
    for (int step = 1; step <= count; ++step)
        values << DecodeInt(TweenLine(from, from, to, easing, step, count).line, key);
    return values;
}

} // namespace

class TweenRulesTests : public QObject {
    Q_OBJECT
private slots:
    void easingAndRounding_data() {
        QTest::addColumn<Easing>("easing");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<int>>("values");
        // An in-between's fraction is step / (count + 1): with 9 steps from 0 to 10 that is 0.1,
        // 0.2 and so on, so every value is whole.
        QTest::newRow("0 to 10 in 9: whole steps")
            << Easing::Linear << 0 << 10 << 9 << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9};
        QTest::newRow("halves away from zero up") << Easing::Linear << 0 << 1 << 1 << QList<int>{1};
        QTest::newRow("halves away from zero down") << Easing::Linear << 0 << -1 << 1 << QList<int>{-1};
        // From 1 to 0 the value is 0.5 and rounds to 1; rounding the distance -0.5 away from zero
        // would give 0.
        QTest::newRow("the value rounds, not the distance") << Easing::Linear << 1 << 0 << 1 << QList<int>{1};
        QTest::newRow("negative range") << Easing::Linear << -5 << -10 << 4 << QList<int>{-6, -7, -8, -9};
        // 10/3 = 3.33 gives 3 and 20/3 = 6.67 gives 7.
        QTest::newRow("thirds") << Easing::Linear << 0 << 10 << 2 << QList<int>{3, 7};
        // Fractions 0.25, 0.5 and 0.75 squared give 6.25, 25 and 56.25.
        QTest::newRow("ease in starts slowly") << Easing::EaseIn << 0 << 100 << 3 << QList<int>{6, 25, 56};
        // 1 - (1 - t)^2 gives 43.75, 75 and 93.75, rounded to 44, 75 and 94.
        QTest::newRow("ease out starts fast") << Easing::EaseOut << 0 << 100 << 3 << QList<int>{44, 75, 94};
        // Twice t squared up to the middle, mirrored after it: 12.5, 50 and 87.5, with halves
        // rounded up.
        QTest::newRow("ease in and out") << Easing::EaseInOut << 0 << 100 << 3 << QList<int>{13, 50, 88};
        // The distance of 4,000,000,000 does not fit in an int, yet the midpoint must come out as
        // 0.
        QTest::newRow("wide range without overflow")
            << Easing::EaseInOut << -2000000000 << 2000000000 << 1 << QList<int>{0};
    }
    void easingAndRounding() {
        QFETCH(Easing, easing);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, count);
        QFETCH(QList<int>, values);
        QList<int> got;
        for (int step = 1; step <= count; ++step)
            got << TweenInt(from, to, EasedFraction(easing, step, count));
        QCOMPARE(got, values);
    }

    // Each byte of the colour is tweened on its own; the low byte goes 255 to 0 and the high byte
    // 0 to 255.
    void colorsTweenPerChannel() {
        // Red 0 -> 255 and blue 255 -> 0 pass through half of each, not through the integer's middle.
        const int red = 0x0000FF, blue = 0xFF0000;
        // Half of 255 is 127.5, which rounds to 0x80 in both channels.
        QCOMPARE(TweenColor(red, blue, EasedFraction(Easing::Linear, 1, 1)), 0x800080);
        // Equal colours give the same colour under any easing.
        QCOMPARE(TweenColor(0x102030, 0x102030, EasedFraction(Easing::EaseIn, 1, 3)), 0x102030);
        const QString from = ReplaceValue(NewObjectLine(ObjectKind::Rectangle), "BackgrColor=", red);
        const QString to = ReplaceValue(from, "BackgrColor=", blue);
        // At 0.25, 0.5 and 0.75 the low byte gives 191, 128 and 64, the high byte 64, 128 and 191.
        QCOMPARE(Series(from, to, "BackgrColor", Easing::Linear, 3),
                 (QList<int>{0x4000BF, 0x800080, 0xBF0040}));
    }

    // Each row changes one key of a default line; the start value follows from the expected
    // column, as W goes 80 to 120 in quarters.
    void keysOfEachKind_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("endValue");
        QTest::addColumn<QStringList>("values"); // in-betweens 1 to 3
        const QString ellipse = NewObjectLine(ObjectKind::Ellipse);
        const QString text = NewObjectLine(ObjectKind::Text);
        const QString picture = NewPictureLine(QSize(10, 10), QSize(468, 60), "a.png");
        QTest::newRow("shape size") << ellipse << "W"
                                    << "120" << QStringList{"90", "100", "110"};
        QTest::newRow("shape angle") << ellipse << "Angle"
                                     << "-40" << QStringList{"-10", "-20", "-30"};
        QTest::newRow("shape transparency") << ellipse << "Transp"
                                            << "55" << QStringList{"205", "155", "105"};
        QTest::newRow("shape border width") << ellipse << "BorderW"
                                            << "7" << QStringList{"4", "5", "6"};
        QTest::newRow("polygon corners") << NewObjectLine(ObjectKind::Polygon) << "Radius"
                                         << "8" << QStringList{"5", "6", "7"};
        // Switching keys keep the start value for the first two of three in-betweens and take the
        // end value at the third.
        QTest::newRow("shape fill switches") << ellipse << "FillType"
                                             << "5" << QStringList{"0", "0", "5"};
        QTest::newRow("shape visibility switches") << ellipse << "Visible"
                                                   << "0" << QStringList{"1", "1", "0"};
        QTest::newRow("font size") << text << "FSize"
                                   << "40" << QStringList{"37", "38", "39"};
        QTest::newRow("spacing") << text << "Spacing"
                                 << "5" << QStringList{"2", "3", "4"};
        QTest::newRow("font name switches") << text << "FName"
                                            << "Tahoma" << QStringList{"Arial", "Arial", "Tahoma"};
        QTest::newRow("bold switches") << text << "FBold"
                                       << "1" << QStringList{"0", "0", "1"};
        // The end text holds an equals sign, which the line's FIELD= syntax also uses, and must
        // still read back unchanged through DecodeStr.
        QTest::newRow("text switches, escaped") << text << "Txt"
                                                << "a=&#130;b" << QStringList{"Text", "Text", "a=&#130;b"};
        QTest::newRow("picture height") << picture << "H"
                                        << "14" << QStringList{"11", "12", "13"};
        QTest::newRow("picture file switches") << picture << "FileName"
                                               << "b.png" << QStringList{"a.png", "a.png", "b.png"};
        QTest::newRow("frame delay") << DefaultBackgroundLine() << "Delay"
                                     << "500" << QStringList{"200", "300", "400"};
        // The background's W is the frame size, which switches instead of tweening; 468 is the
        // default background's width.
        QTest::newRow("frame size switches") << DefaultBackgroundLine() << "W"
                                             << "100" << QStringList{"468", "468", "100"};
        QTest::newRow("border band") << DefaultBorderLine() << "W2"
                                     << "8" << QStringList{"5", "6", "7"};
    }
    void keysOfEachKind() {
        QFETCH(QString, start);
        QFETCH(QString, key);
        QFETCH(QString, endValue);
        QFETCH(QStringList, values);
        // The end line differs from the start line in this one key only.
        const QString end = ReplaceValue(start, key + "=", endValue);
        QStringList got;
        for (int step = 1; step <= 3; ++step) {
            const TweenedLine line = TweenLine(start, start, end, Easing::Linear, step, 3);
            got << DecodeStr(line.line, key);
            // Exactly one key is counted as written at every step, switching keys included.
            QCOMPARE(line.keysWritten, 1);
            // Only the key that differs is written: the line is the start line apart from it.
            QCOMPARE(line.line, ReplaceValue(start, key + "=", got.last()));
        }
        QCOMPARE(got, values);
    }

    void equalKeysStayAsTheBaseHasThem() {
        // Filling an existing frame: what both key frames agree on (here Y) keeps the frame's own value.
        const QString from = Ellipse(0, 5), to = Ellipse(10, 5), own = Ellipse(99, 33);
        // X differs between the key frames and is tweened to 5 on the base line; Y is 5 in both,
        // so the base keeps its 33.
        const TweenedLine line = TweenLine(own, from, to, Easing::Linear, 1, 1);
        QCOMPARE(line.line, Ellipse(5, 33));
        QCOMPARE(line.keysWritten, 1);
        // When both key frames are the same line, the base line comes back untouched.
        QCOMPARE(TweenLine(own, from, from, Easing::Linear, 1, 1).line, own);
    }

    void framesMatchByPositionAndKind() {
        const QString text = NewObjectLine(ObjectKind::Text);
        const QString rectangle = NewObjectLine(ObjectKind::Rectangle);
        // Lines are paired by index: ellipse with ellipse, text with rectangle, and the third
        // object has no partner.
        const QStringList from = Frame({Ellipse(0), text, Ellipse(7)});
        const QStringList to = Frame({Ellipse(20), rectangle});
        const TweenedFrame first = TweenFrame(from, to, Easing::Linear, 1, 3);
        const TweenedFrame last = TweenFrame(from, to, Easing::Linear, 3, 3);
        // Matched ellipses tween; text and rectangle switch whole at the middle; the object only the start
        // frame holds is copied; background and border stay.
        QCOMPARE(first.lines, Frame({Ellipse(5), text, Ellipse(7)}));
        QCOMPARE(last.lines, Frame({Ellipse(15), rectangle, Ellipse(7)}));
        // At step 1 only the first ellipse's X is written; the text still keeps its start line.
        QCOMPARE(first.keysWritten, 1);
        // An object only the end frame holds is copied too.
        QCOMPARE(TweenFrame(to, from, Easing::Linear, 1, 1).lines.at(3), Ellipse(7));
        // Malformed frames without a border are matched line by line.
        QCOMPARE(TweenFrame({Ellipse(0)}, {Ellipse(4), text}, Easing::Linear, 1, 1).lines,
                 (QStringList{Ellipse(2), text}));
    }

    void tweenedFramesSurviveAProjectFile() {
        const QString text = NewObjectLine(ObjectKind::Text);
        // A comma in the text checks that the project file keeps it.
        const QStringList from = Frame({Ellipse(0, 0), ReplaceText(text, "a,b")});
        const QStringList to =
            Frame({Ellipse(-30, 17), ReplaceValue(ReplaceText(text, "c"), "FColor=", 255)});
        std::vector<QStringList> frames{from};
        for (int step = 1; step <= 4; ++step)
            frames.push_back(TweenFrame(from, to, Easing::EaseInOut, step, 4).lines);
        frames.push_back(to);
        QString error;
        // The frames hold no pictures, so the picture callback never has bytes to give.
        const auto bytes = BuildProjectFile(
            frames, [](const QString&, QString*) { return QByteArray(); }, &error);
        QVERIFY2(bytes, qPrintable(error));
        ProjectFileError fileError;
        const auto read = ParseProjectFile(*bytes, &fileError);
        QVERIFY(read);
        // Every frame, key frames and in-betweens alike, must read back line for line.
        QCOMPARE(read->frames, frames);
        // Index 2 is the second in-between, still holding the start text after the background and
        // the ellipse; index 3, the third, has switched to the end text.
        QCOMPARE(DecodeText(read->frames[2].at(2)), QString("a,b"));
        QCOMPARE(DecodeText(read->frames[3].at(2)), QString("c"));
    }
};

MORLO_TEST(TweenRulesTests)
#include "tween_rules_tests.moc"
