// Small hostile projects against the bounds of output: frames of 4096 x 4096 pixels full of large, rotated
// or many objects either export or are refused with a message, and the peak memory of the export, measured
// in a child process, stays below 1 GiB either way.

#include "common/file_helpers.h"
#include "common/test_registry.h"
#include "hardening/child_process.h"
#include "model/default_lines.h"
#include "model/object_kind.h"
#include "model/object_line.h"
#include "model/project_file.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace morlo;

namespace {

// Starts from the default line of `kind` and overwrites X, Y, W, H, Angle and Transp through
// ReplaceValue; every other key keeps its default.
QString shape(ObjectKind kind, int x, int y, int w, int h, int angle, int transp) {
    QString line = NewObjectLine(kind);
    line = ReplaceValue(line, "X=", x);
    line = ReplaceValue(line, "Y=", y);
    line = ReplaceValue(line, "W=", w);
    line = ReplaceValue(line, "H=", h);
    line = ReplaceValue(line, "Angle=", angle);
    return ReplaceValue(line, "Transp=", transp);
}

// A picture line naming p.png, the file that project4096 embeds; AutoSize is set to 0 before W, H
// and Angle are written. The 64 x 64 matches the image that pngBytes makes.
QString picture(int w, int h, int angle) {
    QString line = NewPictureLine(QSize(64, 64), QSize(4096, 4096), "p.png");
    line = ReplaceValue(line, "AutoSize=", 0);
    line = ReplaceValue(line, "W=", w);
    line = ReplaceValue(line, "H=", h);
    return ReplaceValue(line, "Angle=", angle);
}

QByteArray pngBytes() {
    QImage image(64, 64, QImage::Format_RGB32);
    // Each channel stays within 0..252: x, y and x ^ y are at most 63, and each is multiplied by
    // 4.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 4, (x ^ y) * 4));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A project of frames of 4096 x 4096 pixels, each holding `objects` between background and border.
QByteArray project4096(const QList<QStringList>& frames) {
    QByteArray out = QByteArray(kProjectFileHeader) + "\r\n";
    bool pictures = false;
    for (const QStringList& objects : frames)
        for (const QString& line : objects)
            pictures = pictures || line.startsWith("Picture");
    // The picture block is written only when some frame holds a Picture line, so projects of
    // shapes only carry no embedded data.
    if (pictures) {
        const QByteArray base64 = pngBytes().toBase64();
        out += "{Picture=p.png\r\n";
        // The base64 text is cut into lines of 76 characters; 300 characters, for example, become
        // lines of 76, 76, 76 and 72.
        for (qsizetype at = 0; at < base64.size(); at += 76)
            out += base64.mid(at, 76) + "\r\n";
        out += "}\r\n";
    }
    out += "[Frames=" + QByteArray::number(frames.size()) + "]\r\n";
    // The default background line with W and H set to 4096, used unchanged in every frame.
    const QString background = ReplaceValue(ReplaceValue(DefaultBackgroundLine(), "W=", 4096), "H=", 4096);
    for (qsizetype f = 0; f < frames.size(); ++f) {
        // Frames are numbered from 1; each one is the background, then the objects in order, then
        // the default border.
        out += "[Frame=" + QByteArray::number(f + 1) + "]\r\n" + background.toUtf8() + "\r\n";
        for (const QString& line : frames[f])
            out += line.toUtf8() + "\r\n";
        out += DefaultBorderLine().toUtf8() + "\r\n";
    }
    return out;
}

QStringList repeated(int count, const std::function<QString(int)>& line) {
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << line(i);
    return lines;
}

} // namespace

class OutputBoundsTests : public QObject {
    Q_OBJECT
private slots:
    // `exports` says which output the helper must print: true for "exported", false for the
    // refusal saying that frame 1 is not drawn.
    void peakMemoryOf4096Projects_data() {
        QTest::addColumn<QList<QStringList>>("frames");
        QTest::addColumn<bool>("exports");
        const auto fullFrame = [](ObjectKind kind, int transp) {
            return [=](int) { return shape(kind, 0, 0, 4096, 4096, 0, transp); };
        };
        QTest::newRow("6 opaque rectangles")
            << QList<QStringList>{repeated(6, fullFrame(ObjectKind::Rectangle, 255))} << true;
        QTest::newRow("5 half-transparent rectangles")
            << QList<QStringList>{repeated(5, fullFrame(ObjectKind::Rectangle, 128))} << true;
        QTest::newRow("7 half-transparent ellipses")
            << QList<QStringList>{repeated(7, fullFrame(ObjectKind::Ellipse, 128))} << false;
        const auto rotated = [](int i) {
            const ObjectKind kinds[] = {ObjectKind::Rectangle, ObjectKind::Ellipse,
                                        ObjectKind::RoundedRectangle, ObjectKind::Polygon};
            // Kinds cycle through the four listed, and angles run from 30 to 37 for i = 0..7.
            return shape(kinds[i % 4], 600, 600, 2896, 2896, 30 + i, 255);
        };
        QTest::newRow("8 rotated shapes") << QList<QStringList>{repeated(8, rotated)} << false;
        const auto many = [](int i) {
            // Positions and sizes are spread by modulo: i = 100 gives X 3700, Y 1100, W 2100 and
            // angle 10.
            return shape(ObjectKind::Ellipse, i * 37 % 4000, i * 91 % 4000, 2000 + i % 2000, 2000, i % 90,
                         255);
        };
        // Built once and reused by both rows; the second row repeats it in three frames.
        const QStringList manyObjects = repeated(9998, many);
        QTest::newRow("9998 objects") << QList<QStringList>{manyObjects} << false;
        QTest::newRow("9998 objects over 3 frames")
            << QList<QStringList>{manyObjects, manyObjects, manyObjects} << false;
        QTest::newRow("9998 pictures scaled to 4096 and rotated")
            << QList<QStringList>{repeated(9998, [](int) { return picture(4096, 4096, 45); })} << false;
        QTest::newRow("8 frames of 4 pictures scaled and rotated")
            << QList<QStringList>(8, repeated(4, [](int i) { return picture(1500, 1500, 45 + i); })) << true;
        // Hidden, outside the frame or under an opaque object: none of them is drawn.
        QStringList unseen = repeated(3000, [](int i) {
            // Visible alternates with i % 2: 0 for even i, 1 for odd i.
            return ReplaceValue(shape(ObjectKind::Ellipse, 0, 0, 4096, 4096, 0, 255), "Visible=", i % 2);
        });
        unseen +=
            repeated(3000, [](int i) { return shape(ObjectKind::Ellipse, 5000 + i, 0, 4096, 4096, 9, 255); });
        unseen << shape(ObjectKind::Rectangle, 0, 0, 4096, 4096, 0, 255);
        QTest::newRow("6001 objects that cannot show") << QList<QStringList>{unseen} << true;
    }
    void peakMemoryOf4096Projects() {
        QFETCH(QList<QStringList>, frames);
        QFETCH(bool, exports);
        QTemporaryDir dir;
        const QString projectPath = dir.filePath("big.mrp");
        QVERIFY(test::writeAll(projectPath, project4096(frames)));
        // The sanitizers' quarantine would keep freed memory resident; it is off for the measurement.
        const test::ChildResult result =
            test::runHelper({"export", projectPath, dir.path(), dir.filePath("big.gif")},
                            {"ASAN_OPTIONS=quarantine_size_mb=0:detect_leaks=0"});
        // The helper exits 0 whether it exported or refused, so a non-zero code is neither
        // outcome.
        QVERIFY2(result.exitCode == 0, result.output.constData());
        QVERIFY2(result.output.contains(exports ? "exported" : "refused: Frame 1 is not drawn: the objects"),
                 result.output.constData());
        const qsizetype at = result.output.indexOf("peak ");
        QVERIFY2(at >= 0, result.output.constData());
        // The helper prints "peak N KiB"; skipping the five characters of "peak " and splitting at
        // the space leaves N, so "peak 523000 KiB" gives 523000.
        const long peakKiB = result.output.mid(at + 5).split(' ').value(0).toLong();
        qInfo("%s: peak %ld MiB", QTest::currentDataTag(), peakKiB / 1024);
        // 1024 * 1024 KiB is 1 GiB; a peak of 0 or below, as when /proc/self/status could not be
        // read and -1 was printed, also fails.
        QVERIFY2(peakKiB > 0 && peakKiB < 1024 * 1024, result.output.constData());
    }
};

MORLO_TEST(OutputBoundsTests)
#include "output_bounds_tests.moc"
