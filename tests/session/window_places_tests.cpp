// The editor under a real window manager: started, quit and started again with the same settings, every
// window comes back where it was, and a first start puts every title bar on the screen. The editor runs on
// a private X server (Xvfb) with openbox, as on a desktop, driven with xdotool.

#include "common/test_registry.h"

#include <QDir>
#include <QProcess>
#include <QRect>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The session: three starts of the editor with one settings folder, each quit with Ctrl+Q from its main
// window once it has settled; the settings file is copied after each run.
const char* const kSession = R"(
openbox >/dev/null 2>&1 &
sleep 0.5
for run in 1 2 3; do
    "$MORLO" >/dev/null 2>"$OUT/run$run.err" &
    pid=$!
    win=$(timeout 60 xdotool search --sync --onlyvisible --name "^Morlo GIF Creator" | head -n 1)
    sleep 3
    timeout 10 xdotool windowactivate --sync "$win" >/dev/null 2>&1
    sleep 0.3
    xdotool key --clearmodifiers ctrl+q
    for i in $(seq 1 300); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
    kill $pid 2>/dev/null
    wait $pid 2>/dev/null
    cp "$XDG_CONFIG_HOME/Velmoran/Morlo.conf" "$OUT/run$run.conf"
done
)";

struct StoredPlaces {
    QRect mainWindow;
    QList<QPoint> toolWindows;
    bool operator==(const StoredPlaces&) const = default;
};

StoredPlaces read(const QString& path) {
    QSettings file(path, QSettings::IniFormat);
    file.beginGroup(QStringLiteral("2.1"));
    StoredPlaces places;
    places.mainWindow = QRect(file.value("L").toInt(), file.value("T").toInt(), file.value("W").toInt(),
                              file.value("H").toInt());
    for (int i = 1; i <= 4; ++i)
        places.toolWindows << QPoint(file.value(QStringLiteral("L%1").arg(i)).toInt(),
                                     file.value(QStringLiteral("T%1").arg(i)).toInt());
    return places;
}

QString describe(const StoredPlaces& p) {
    QString text = QStringLiteral("main %1,%2 %3x%4;")
                       .arg(p.mainWindow.x())
                       .arg(p.mainWindow.y())
                       .arg(p.mainWindow.width())
                       .arg(p.mainWindow.height());
    for (const QPoint& at : p.toolWindows)
        text += QStringLiteral(" %1,%2").arg(at.x()).arg(at.y());
    return text;
}

} // namespace

namespace QTest {
template <> char* toString(const StoredPlaces& places) {
    return qstrdup(qPrintable(describe(places)));
}
} // namespace QTest

class WindowPlacesTests : public QObject {
    Q_OBJECT

private slots:
    void startQuitStartKeepsEveryWindowWhereItWas() {
        for (const char* tool : {"xvfb-run", "openbox", "xdotool"}) {
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                QSKIP("needs xvfb-run, openbox and xdotool (./test installs them)");
        }
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.filePath("config")) && QDir().mkpath(dir.filePath("out")));
        QProcess session;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", dir.filePath("config"));
        environment.insert("MORLO", QStringLiteral(MORLO_BINARY_DIR "/morlo"));
        environment.insert("OUT", dir.filePath("out"));
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("ASAN_OPTIONS", "detect_leaks=0");
        environment.remove("DISPLAY");
        session.setProcessEnvironment(environment);
        session.start("xvfb-run", {"-a", "-s", "-screen 0 1280x800x24", "bash", "-c", kSession});
        QVERIFY(session.waitForFinished(240000));
        QCOMPARE(session.exitCode(), 0);

        const StoredPlaces first = read(dir.filePath("out/run1.conf"));
        // A first start fills the screen below the title bar; every window lies on the screen.
        const QRect screen(0, 0, 1280, 800);
        QVERIFY2(first.mainWindow.top() >= 10 && screen.contains(first.mainWindow),
                 qPrintable(describe(first)));
        for (const QPoint& at : first.toolWindows)
            QVERIFY2(at.y() >= 10 && screen.contains(at), qPrintable(describe(first)));
        QCOMPARE(read(dir.filePath("out/run2.conf")), first);
        QCOMPARE(read(dir.filePath("out/run3.conf")), first);
    }
};

MORLO_TEST(WindowPlacesTests)
#include "window_places_tests.moc"
