// The onion skin without windows: which neighbours show, the stored setting, and the neighbours' objects
// composed without their background and border.

#include "common/test_registry.h"
#include "document/onion_skin.h"
#include "model/default_lines.h"
#include "model/object_line.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace morlo;

class OnionSkinTests : public QObject {
    Q_OBJECT
private slots:
    // OnionFrames lists the previous frame and, when nextToo is set, the next one, keeping each
    // only if it lies within 1..count. A single frame or no frames gives an empty list.
    void neighbours_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("current");
        QTest::addColumn<bool>("nextToo");
        QTest::addColumn<QList<int>>("frames");
        QTest::newRow("first frame has no previous") << 3 << 1 << false << QList<int>{};
        QTest::newRow("previous") << 3 << 2 << false << QList<int>{1};
        QTest::newRow("previous and next") << 3 << 2 << true << QList<int>{1, 3};
        QTest::newRow("last frame has no next") << 3 << 3 << true << QList<int>{2};
        QTest::newRow("one frame") << 1 << 1 << true << QList<int>{};
        QTest::newRow("no frames") << 0 << 0 << true << QList<int>{};
    }
    void neighbours() {
        QFETCH(int, count);
        QFETCH(int, current);
        QFETCH(bool, nextToo);
        QFETCH(QList<int>, frames);
        QCOMPARE(OnionFrames(count, current, nextToo), frames);
    }

    // The settings file is in a temporary folder, so the defaults come from absent keys; the onion
    // skin starts disabled.
    void settingIsOffByDefaultAndStored() {
        QTemporaryDir dir;
        QSettings settings(dir.filePath("s.ini"), QSettings::IniFormat);
        QCOMPARE(ReadOnionSkinSettings(settings), OnionSkinSettings());
        QVERIFY(!OnionSkinSettings().enabled);
        const OnionSkinSettings chosen{true, true, 120};
        WriteOnionSkinSettings(settings, chosen);
        QCOMPARE(ReadOnionSkinSettings(settings), chosen);
        // An opacity out of range falls back to the default opacity, not to a clamped limit.
        settings.setValue("OnionSkinOpacity", 999);
        QCOMPARE(ReadOnionSkinSettings(settings).opacity, OnionSkinSettings().opacity);
        // The menu's strengths: the default is one of them, and any stored opacity checks the nearest.
        QCOMPARE(OnionStrengths()[size_t(NearestOnionStrength(OnionSkinSettings().opacity))].opacity,
                 OnionSkinSettings().opacity);
        // The index of the nearest menu strength is returned: 1 gives the first, 255 the last, and
        // 120 the third.
        QCOMPARE(NearestOnionStrength(1), 0);
        QCOMPARE(NearestOnionStrength(120), 2);
        QCOMPARE(NearestOnionStrength(255), int(OnionStrengths().size()) - 1);
    }

    // Only object lines are drawn onto a transparent image of the given size. The background and
    // border lines are skipped, and the rectangle's border width is 0 so its red fill shows alone.
    void objectsAreComposedWithoutBackgroundAndBorder() {
        QString rectangle = NewObjectLine(ObjectKind::Rectangle);
        for (const auto& [key, value] :
             {std::pair{"X=", 10}, {"Y=", 8}, {"W=", 3}, {"H=", 2}, {"BorderW=", 0}, {"BackgrColor=", 255}})
            rectangle = ReplaceValue(rectangle, key, value);
        QString background = ReplaceValue(ReplaceValue(DefaultBackgroundLine(), "W=", 40), "H=", 20);
        QString border = ReplaceValue(DefaultBorderLine(), "AddBorders=", 1);
        const QImage objects = ComposeFrameObjects({background, rectangle, border}, {}, QSize(40, 20));
        QCOMPARE(objects.size(), QSize(40, 20));
        // Neither the background nor the border (six pixels wide) shows.
        QCOMPARE(objects.pixel(0, 0), qRgba(0, 0, 0, 0));
        // (0,0) lies inside the six-pixel border, and (20,7) lies outside the rectangle, whose
        // rows start at Y=8; both stay fully transparent. (11,9) lies inside the 3×2 rectangle at
        // (10,8).
        QCOMPARE(objects.pixel(20, 7), qRgba(0, 0, 0, 0));
        QCOMPARE(objects.pixel(11, 9), qRgb(255, 0, 0));
        // With no objects to draw, the result is a null image instead of a blank one.
        QVERIFY(ComposeFrameObjects({background, border}, {}, QSize(40, 20)).isNull());
    }
};

MORLO_TEST(OnionSkinTests)
#include "onion_skin_tests.moc"
