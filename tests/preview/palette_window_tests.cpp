// The palette window: the cells of the global table, their hints and menu, and the two edits with what
// the preview shows afterwards.

#include "common/test_registry.h"
#include "document/color_rules.h"
#include "preview/gif_preview_window.h"
#include "preview/gif_windows.h"
#include "preview/palette_cell.h"
#include "preview/palette_window.h"
#include "preview_test_support.h"

#include <QAction>
#include <QMenu>
#include <QTest>

using namespace morlo;

namespace {

// The GIF windows over an animation, with a colour dialog that answers `answer` (nothing: Cancel).
struct Fixture {
    // The animation under test; the windows are built over it, and the tests read its colour table
    // and frame pixels to check what the edits did.
    GifOutput output;
    // Read by the pickColor callback each time it is called, so a test can change it between two
    // triggers of the edit item, as editColor does.
    std::optional<int> answer;
    // The colour the dialog was opened with, as the callback received it; stays -1 until the first
    // call.
    int askedWith = -1;
    // Declared last so it is destroyed first, before the fields that the pickColor lambda reads
    // through this.
    std::unique_ptr<GifWindows> windows;

    // Each pixel of frame f has index (x + y + f) mod colors on a 21 by 7 picture, so every one of
    // the colors entries is used.
    Fixture(int colors, int frames = 2) {
        morlo::test::BuildAnimation(output, 21, 7, frames, colors);
        GifWindowServices services;
        services.pickColor = [this](int current) {
            askedWith = current;
            return answer;
        };
        windows = std::make_unique<GifWindows>(output, services, nullptr);
        // Showing the result makes the preview and the palette visible, which the cell visibility
        // checks rely on.
        windows->showResult("/tmp/p.mrp", 0);
    }
    PaletteWindow& palette() { return windows->palette(); }
    QAction* item(const char* name) {
        // Items are found by object name; findChild gives nullptr when no item has that name.
        return palette().popupMenu()->findChild<QAction*>(QLatin1String(name));
    }
    gif::GifColorTable& table() { return output.OutputGIF.globalColorMap(); }
};

} // namespace

// Each slot builds its own Fixture, so no windows or tables are shared between slots.
class PaletteWindowTests : public QObject {
    Q_OBJECT

private slots:
    void cellsShowTheTable() {
        Fixture fixture(87);
        PaletteWindow& palette = fixture.palette();
        QCOMPARE(palette.objectName(), QStringLiteral("frmPalette"));
        QCOMPARE(palette.windowTitle(), QStringLiteral(" GIF Palette"));
        QCOMPARE(palette.size(), QSize(346, 226));
        // Only the first 87 of the kCells cells are visible, one for each table entry.
        for (int i = 0; i < PaletteWindow::kCells; ++i)
            QCOMPARE(palette.cell(i)->isVisible(), i < 87);
        QCOMPARE(palette.cell(0)->geometry(), QRect(11, 16, 14, 14));
        // Cells lie 21 to a row at a 15 pixel pitch: 86 = 4 * 21 + 2 gives row 4, column 2, and
        // 255 = 12 * 21 + 3 gives row 12, column 3.
        QCOMPARE(palette.cell(86)->pos(), QPoint(11 + 15 * 2, 16 + 15 * 4));
        QCOMPARE(palette.cell(255)->pos(), QPoint(11 + 15 * 3, 16 + 15 * 12));

        fixture.table().setEntry(3, {255, 0, 0});
        // The cells are redrawn only when ShowPalette is called again after the table changes.
        palette.ShowPalette();
        QCOMPARE(palette.cell(3)->toolTip(), QStringLiteral("#FF0000"));
        QVERIFY(palette.cell(3)->accessibleName().contains("#FF0000"));
        // (7, 7) is the middle of the 14 by 14 cell.
        QCOMPARE(palette.cell(3)->grab().toImage().pixelColor(7, 7), QColor(Qt::red));
    }

    void menuOfACell() {
        Fixture fixture(10);
        PaletteWindow& palette = fixture.palette();
        QTest::mouseClick(palette.cell(4), Qt::RightButton);
        QCOMPARE(palette.popupTag(), 4);
        QVERIFY(palette.popupMenu()->isVisible());
        QVERIFY(fixture.item("popupDeleteColor")->isEnabled());
        QCOMPARE(fixture.item("popupEditColor")->text(), QStringLiteral("Edit color..."));
        palette.popupMenu()->hide();
        palette.cell(0)->setFocus();
        // Space on a focused cell opens the same menu as a right click and records that cell as
        // the menu's target.
        QTest::keyClick(palette.cell(0), Qt::Key_Space);
        QCOMPARE(palette.popupTag(), 0);
        QVERIFY(!fixture.item("popupDeleteColor")->isEnabled());
        palette.popupMenu()->hide();
        // Entry 0 cannot be deleted, even past the menu.
        palette.popupDeleteColorClick();
        QCOMPARE(fixture.table().count(), 10);
    }

    // Entry 5's pixels take the colour of entry 0, the table loses one entry and the preview counts it.
    void deleteColor() {
        Fixture fixture(10);
        const gif::GifImage& image = fixture.output.OutputGIF;
        // Taken before the delete, while entry 0 still holds its first colour.
        const QRgb first = gif::test::toQRgb(fixture.table().entry(0));
        // Positions in frame 0 whose index is 5, that is where (x + y) mod 10 equals 5.
        QList<QPoint> fives;
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 21; ++x)
                if (image.frame(0).pixels[static_cast<std::size_t>(y * 21 + x)] == 5)
                    fives << QPoint(x, y);
        QCOMPARE(fixture.windows->preview().statusText(4), QStringLiteral("Colors: 10"));

        // Makes cell 5 the menu's target without a real mouse click.
        fixture.palette().Panel1MouseDown(5, {});
        fixture.item("popupDeleteColor")->trigger();
        QCOMPARE(fixture.table().count(), 9);
        for (const QPoint& p : fives)
            QCOMPARE(morlo::test::PixelColor(image, 0, p.x(), p.y()), first);
        QCOMPARE(fixture.windows->preview().statusText(4), QStringLiteral("Colors: 9"));
        QVERIFY(!fixture.palette().cell(9)->isVisible());
        // The player's decoded colours for frame 0 follow the new table.
        QCOMPARE(fixture.windows->preview().player().stream().frames[0].colors[image.frame(0).pixels[0]],
                 morlo::test::PixelColor(image, 0, 0, 0));
    }

    void editColor() {
        Fixture fixture(6, 1);
        const QString sizeBefore = fixture.windows->preview().statusText(2);
        const std::vector<gif::RgbColor> before = fixture.table().entries();
        const std::vector<std::uint8_t> pixels = fixture.output.OutputGIF.frame(0).pixels;

        fixture.palette().Panel1MouseDown(2, {});
        fixture.item("popupEditColor")->trigger(); // Cancel
        // The dialog is opened with entry 2's current colour as a colour ref.
        QCOMPARE(fixture.askedWith, int(before[2].toColorRef()));
        QCOMPARE(fixture.table().entries(), before);
        QCOMPARE(fixture.output.OutputGIF.frame(0).pixels, pixels);
        QCOMPARE(fixture.windows->preview().statusText(2), sizeBefore);

        fixture.answer = ColorFromRgbHex(0x00FF00);
        // The menu's target is still entry 2, so this second edit changes the same entry.
        fixture.item("popupEditColor")->trigger();
        QCOMPARE(fixture.table().entry(2), (gif::RgbColor{0, 255, 0}));
        QCOMPARE(fixture.table().count(), 6);
        QCOMPARE(fixture.palette().cell(2)->toolTip(), QStringLiteral("#00FF00"));
        // The preview plays the changed animation from its first frame: pixel (2, 0) uses entry 2.
        QCOMPARE(fixture.windows->preview().player().canvas().pixel(2, 0), qRgb(0, 255, 0));
    }
};

MORLO_TEST(PaletteWindowTests)
#include "palette_window_tests.moc"
