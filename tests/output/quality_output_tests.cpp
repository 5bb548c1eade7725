// The smaller animation's quality and budget as Create GIF reads them from a project: the default quality
// (and an absent key) builds the very bytes the smaller file had before the setting existed, lower
// qualities take fewer bytes with every pixel ImageMagick decodes within the loss bound, and a budget
// chooses the highest quality that fits or builds nothing.

#include "common/test_registry.h"
#include "gif/gif_test_support.h"
#include "gif/gif_writer.h"
#include "model/object_line.h"
#include "sample_animation.h"

#include <QCryptographicHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>
#include <algorithm>

using namespace morlo;

namespace {

QByteArray sha256Of(const gif::GifImage& image) {
    return QCryptographicHash::hash(gif::test::toQByteArray(gif::WriteGIF(image)), QCryptographicHash::Sha256)
        .toHex();
}

std::vector<std::uint8_t> bytesOf(const gif::GifImage& image) {
    return gif::WriteGIF(image);
}

// Frames as ImageMagick composes them (-coalesce), opaque RGB32; empty when that fails.
QList<QImage> decodeWithImageMagick(const std::vector<std::uint8_t>& bytes) {
    QTemporaryDir dir;
    QFile file(dir.filePath("in.gif"));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(gif::test::toQByteArray(bytes)) != qint64(bytes.size()))
        return {};
    file.close();
    QProcess convert;
    convert.start("convert", {dir.filePath("in.gif"), "-coalesce", dir.filePath("frame-%04d.png")});
    if (!convert.waitForFinished(120000) || convert.exitCode() != 0)
        return {};
    QList<QImage> frames;
    for (const QString& name : QDir(dir.path()).entryList({"frame-*.png"}, QDir::Files, QDir::Name))
        frames.append(QImage(dir.filePath(name)).convertToFormat(QImage::Format_RGB32));
    return frames;
}

// Line 0 of every frame of `project` with `tail` appended (keys the sample lacks).
void appendToLineZero(Project& project, const QString& tail) {
    for (int i = 1; i <= project.FrameCount(); ++i)
        project.Frames()[static_cast<size_t>(i)].front() += tail;
    project.ShowFrame(project.CurrentFrame(), 0);
}

} // namespace

class QualityOutputTests : public QObject {
    Q_OBJECT

private slots:
    // The smaller file of each sample: without a Quality key, with the default quality in the project, and
    // with the default quality asked for, the bytes are the ones the smaller file had before.
    void defaultQualityKeepsTheBytes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("sha256");
        QTest::newRow("banner") << "banner.mrp"
                                << QByteArray(
                                       "3caa70514b1926d3d83d593fb8f38bcd269487e20aa82f5a28f0e52c9fbbe68b");
        QTest::newRow("picture") << "picture.mrp"
                                 << QByteArray(
                                        "76bb67fb7cc0e26e74183aa46d106bdd1c8aaf419a7209803d6fc138a86049f1");
        QTest::newRow("transparent")
            << "transparent.mrp"
            << QByteArray("b2c2b9c0b7e6fc8ec3c677243f3fef0c2424db8c516552f761fda21bfe7b0acc");
    }
    void defaultQualityKeepsTheBytes() {
        QFETCH(QString, name);
        QFETCH(QByteArray, sha256);
        test::OpenedSample sample(name);
        QVERIFY2(sample.error.isEmpty(), qPrintable(sample.error));
        CreateGifRequest request;
        request.smallerFile = true;
        CreateGifResult result = CreateGIF(sample.project, sample.output, *sample.temp, request);
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(result.quality, 70);
        QCOMPARE(sample.output.quality, 70);
        QCOMPARE(sha256Of(sample.output.OutputGIF), sha256);

        request.quality = 70;
        QVERIFY(CreateGIF(sample.project, sample.output, *sample.temp, request).ok);
        QCOMPARE(sha256Of(sample.output.OutputGIF), sha256);

        request.quality.reset();
        appendToLineZero(sample.project, ",SmallerFile=1,Quality=70,MaxBytes=0");
        request.smallerFile.reset();
        QVERIFY(CreateGIF(sample.project, sample.output, *sample.temp, request).ok);
        QCOMPARE(sha256Of(sample.output.OutputGIF), sha256);
    }

    // Below the default only the loss bound differs between qualities (1 at 69; 15 and 40 at 55 and 30):
    // every pixel ImageMagick decodes from the lossy banner lies within the two bounds of quality 69's
    // pixel in every channel, though lossy frames leave pixels that changed little as earlier frames drew
    // them, and the file is smaller than the lossless one. The project's Quality key says the same as the
    // request.
    void lossyBannerDecodesWithinTheBound_data() {
        QTest::addColumn<int>("quality");
        QTest::addColumn<int>("bound");
        QTest::newRow("55") << 55 << 15;
        QTest::newRow("30") << 30 << 40;
    }
    void lossyBannerDecodesWithinTheBound() {
        QFETCH(int, quality);
        QFETCH(int, bound);
        if (QStandardPaths::findExecutable("convert").isEmpty())
            QSKIP("ImageMagick's convert is not installed (scripts/setup.sh installs it for the tests)");
        test::OpenedSample sample("banner.mrp");
        QVERIFY2(sample.error.isEmpty(), qPrintable(sample.error));
        CreateGifRequest request;
        request.smallerFile = true;
        QVERIFY(CreateGIF(sample.project, sample.output, *sample.temp, request).ok);
        const std::vector<std::uint8_t> lossless = bytesOf(sample.output.OutputGIF);
        request.quality = 69;
        QVERIFY(CreateGIF(sample.project, sample.output, *sample.temp, request).ok);
        const std::vector<std::uint8_t> nearlyLossless = bytesOf(sample.output.OutputGIF);
        request.quality.reset();
        appendToLineZero(sample.project, ",Quality=" + QString::number(quality));
        const CreateGifResult result = CreateGIF(sample.project, sample.output, *sample.temp, request);
        QVERIFY(result.ok);
        QCOMPARE(result.quality, quality);
        const std::vector<std::uint8_t> lossy = bytesOf(sample.output.OutputGIF);
        QVERIFY2(lossy.size() < lossless.size(),
                 qPrintable(QString("%1 of %2").arg(lossy.size()).arg(lossless.size())));

        const QList<QImage> want = decodeWithImageMagick(nearlyLossless);
        const QList<QImage> got = decodeWithImageMagick(lossy);
        QVERIFY(!want.isEmpty());
        QCOMPARE(got.size(), want.size());
        int worst = 0;
        for (qsizetype f = 0; f < got.size(); ++f)
            for (int y = 0; y < got[f].height(); ++y)
                for (int x = 0; x < got[f].width(); ++x) {
                    const QRgb a = want[f].pixel(x, y), b = got[f].pixel(x, y);
                    worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                      std::abs(qBlue(a) - qBlue(b))});
                }
        QVERIFY2(worst <= bound + 1, qPrintable(QString::number(worst)));
    }

    // A budget from the project or the request: the highest quality that fits is built and told; one that
    // nothing fits fails with the smallest size reached and leaves the animation shown as it was.
    void budget() {
        test::OpenedSample sample("banner.mrp");
        QVERIFY2(sample.error.isEmpty(), qPrintable(sample.error));
        CreateGifRequest request;
        request.smallerFile = true;
        QVERIFY(CreateGIF(sample.project, sample.output, *sample.temp, request).ok);
        const std::size_t lossless = bytesOf(sample.output.OutputGIF).size();

        appendToLineZero(sample.project, ",MaxBytes=" + QString::number(lossless * 8 / 10));
        QStringList steps;
        QList<int> percents;
        request.status = [&steps](const QString& status) { steps << status; };
        request.progress = [&percents](int percent) { percents << percent; };
        CreateGifResult result = CreateGIF(sample.project, sample.output, *sample.temp, request);
        QVERIFY2(result.ok, qPrintable(result.error));
        // The search says every build it makes, numbered, from the highest quality and the lowest on, while
        // the bar moves on from the half that composing the frames took.
        QVERIFY2(steps.size() > 2 && steps.size() <= 10, qPrintable(steps.join('\n')));
        QCOMPARE(steps.mid(0, 2),
                 (QStringList{"Trying quality 100 (1 of 10)", "Trying quality 0 (2 of 10)"}));
        const QRegularExpression step(R"(^Trying quality (\d+) \((\d+) of 10\)$)");
        for (qsizetype i = 0; i < steps.size(); ++i)
            QCOMPARE(step.match(steps[i]).captured(2).toInt(), i + 1);
        QCOMPARE(step.match(steps.last()).captured(1).toInt(), result.quality);
        QVERIFY(std::is_sorted(percents.begin(), percents.end()));
        const QList<int> searching(percents.begin() + percents.indexOf(50), percents.end() - 1);
        QCOMPARE(searching.size(), steps.size());
        QVERIFY(searching.last() > 50 && searching.last() <= 95);
        QCOMPARE(percents.last(), 100);
        request.status = {};
        request.progress = {};
        QVERIFY(result.quality < 70);
        QCOMPARE(result.budget, qint64(lossless * 8 / 10));
        QCOMPARE(result.bytes, qint64(bytesOf(sample.output.OutputGIF).size()));
        QVERIFY(result.bytes <= result.budget);
        QCOMPARE(sample.output.quality, result.quality);
        QCOMPARE(sample.output.budget, result.budget);
        const QByteArray fitted = sha256Of(sample.output.OutputGIF);

        request.maxBytes = 2000;
        result = CreateGIF(sample.project, sample.output, *sample.temp, request);
        QVERIFY(!result.ok);
        QVERIFY2(result.error.startsWith(
                     "The GIF does not fit in 2000 bytes: even at the lowest quality it takes "),
                 qPrintable(result.error));
        QCOMPARE(sha256Of(sample.output.OutputGIF), fitted);

        // The exact animation knows no budget.
        request.smallerFile = false;
        QVERIFY(CreateGIF(sample.project, sample.output, *sample.temp, request).ok);
        QCOMPARE(sample.output.quality, -1);
    }
};

MORLO_TEST(QualityOutputTests)
#include "quality_output_tests.moc"
