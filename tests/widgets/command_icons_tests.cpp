// The program's own icons: every name the windows use loads from the compiled-in resources.

#include "app/window_shots.h"
#include "common/test_registry.h"
#include "widgets/command_icons.h"

#include <QLabel>
#include <QPainter>
#include <QTest>

using namespace morlo;

// Checks that every name from CommandIconNames gives a non-null icon which renders at 16 and 24
// pixels with visible content, that unknown, empty or path-like names give a null icon, and builds
// a sheet of all icons on light and dark backgrounds that is then grabbed as a window picture.
class CommandIconTests : public QObject {
    Q_OBJECT

private slots:
    void everyNamedIconDrawsAt16And24Pixels() {
        // The list size is pinned at 32, so adding or removing a name means updating this number.
        QCOMPARE(CommandIconNames().size(), 32);
        for (const QString& name : CommandIconNames()) {
            const QIcon icon = CommandIcon(name);
            QVERIFY2(!icon.isNull(), qPrintable(name));
            for (int size : {16, 24}) {
                const QImage image = icon.pixmap(size, size).toImage();
                QVERIFY2(!image.isNull(), qPrintable(name));
                QCOMPARE(image.size(), QSize(size, size));
                // Drawn, not blank: some pixels are opaque.
                int opaque = 0;
                for (int y = 0; y < size; ++y)
                    for (int x = 0; x < size; ++x)
                        opaque += qAlpha(image.pixel(x, y)) > 128;
                // At least one eighth of the pixels must be more than half opaque: over 32 of 256
                // at 16 pixels, over 72 of 576 at 24.
                QVERIFY2(opaque > size * size / 8, qPrintable(name));
            }
        }
    }

    void unknownNameGivesAnEmptyIcon() {
        QVERIFY(CommandIcon(QStringLiteral("nothing")).isNull());
        QVERIFY(CommandIcon(QString()).isNull());
        // A name shaped like a relative path must not reach anything outside the icon set either.
        QVERIFY(CommandIcon(QStringLiteral("../morlo")).isNull());
    }

    // A sheet of every icon at 16 and 24 pixels on a light and a dark toolbar colour, to look at.
    void iconSheet() {
        QWidget sheet;
        sheet.setObjectName(QStringLiteral("iconSheet"));
        const auto& names = CommandIconNames();
        const int cell = 32;
        // One 32-pixel column per icon and four rows: light 16, light 24, dark 16, dark 24.
        sheet.setFixedSize(cell * static_cast<int>(names.size()), cell * 4);
        QImage image(sheet.size(), QImage::Format_ARGB32);
        QPainter painter(&image);
        const QColor backgrounds[] = {QColor(240, 240, 240), QColor(45, 45, 48)};
        for (int row = 0; row < 4; ++row) {
            painter.fillRect(0, row * cell, image.width(), cell, backgrounds[row / 2]);
            const int size = row % 2 ? 24 : 16;
            // Each icon is centred in its cell, offset (32-16)/2 = 8 pixels at size 16 and 4 at
            // size 24.
            for (int i = 0; i < names.size(); ++i)
                painter.drawPixmap(i * cell + (cell - size) / 2, row * cell + (cell - size) / 2,
                                   CommandIcon(names[i]).pixmap(size, size));
        }
        // Painting must end before the image is turned into a pixmap.
        painter.end();
        auto* label = new QLabel(&sheet);
        label->setObjectName(QStringLiteral("iconSheetPicture"));
        label->setPixmap(QPixmap::fromImage(image));
        label->resize(sheet.size());
        QVERIFY(!morlo::test::GrabWindow(sheet).isNull());
    }
};

MORLO_TEST(CommandIconTests)
#include "command_icons_tests.moc"
