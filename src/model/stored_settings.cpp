/*
 * Reads and writes window placement, tool-window positions, the last folder, optional frame
 * margins and the recent files in the user's native settings store, under the group that
 * OpenUserSettings opens. Matching key tables and positionSlot keep reading and writing in step,
 * index for index. Reading returns nothing when "L" is missing or any required value fails to
 * convert, while a bad frame only leaves the frame unset.
 */
#include "model/stored_settings.h"

#include "model/recent_files.h"

#include <QSettings>

namespace morlo {
namespace {

// Row i holds the keys for the x and y of the tool window that positionSlot returns for index i.
const char* const kPositionKeys[4][2] = {{"L1", "T1"}, {"L2", "T2"}, {"L3", "T3"}, {"L4", "T4"}};
const char* const kFrameKeys[4] = {"FrameLeft", "FrameTop", "FrameRight", "FrameBottom"};

// The index must be 0 to 3, as every loop here passes.
QPoint* positionSlot(ToolWindowPositions& p, int index) {
    QPoint* positions[4] = {&p.framesInspector, &p.objectInspector, &p.gifExport, &p.palette};
    return positions[index];
}

} // namespace

std::unique_ptr<QSettings> OpenUserSettings() {
    auto settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                QStringLiteral("Velmoran"), QStringLiteral("Morlo"));
    // Every later read or write through this object falls under this group, so callers use bare
    // keys.
    settings->beginGroup(QStringLiteral("2.1"));
    return settings;
}

std::optional<WindowSettings> ReadWindowSettings(QSettings& settings) {
    if (!settings.contains(QStringLiteral("L")))
        return std::nullopt;
    bool allRead = true;
    // Every required value goes through this lambda. A single value that does not convert clears
    // allRead, and the whole result is then discarded.
    const auto number = [&](const char* key) {
        bool ok = false;
        const int value = settings.value(QLatin1String(key)).toInt(&ok);
        allRead = allRead && ok;
        return value;
    };
    WindowSettings values;
    values.mainWindow = QRect(number("L"), number("T"), number("W"), number("H"));
    for (int i = 0; i < 4; ++i)
        *positionSlot(values.toolWindows, i) =
            QPoint(number(kPositionKeys[i][0]), number(kPositionKeys[i][1]));
    values.lastDir = settings.value(QStringLiteral("LastDir")).toString();
    // The check comes after every read, so one bad value among the fourteen rejects all of them.
    if (!allRead)
        return std::nullopt;
    // The frame was added later: without it (or with a value that is not a small number) it is unknown.
    int sides[4];
    bool frameRead = true;
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        sides[i] = settings.value(QLatin1String(kFrameKeys[i])).toInt(&ok);
        frameRead = frameRead && ok;
    }
    const QMargins frame(sides[0], sides[1], sides[2], sides[3]);
    // The frame is kept only when all four sides convert and IsBelievableWindowFrame accepts them.
    // Otherwise it is left unset, and the other values are still returned.
    if (frameRead && IsBelievableWindowFrame(frame))
        values.frame = frame;
    return values;
}

void WriteWindowSettings(QSettings& settings, const WindowSettings& values) {
    settings.setValue(QStringLiteral("L"), values.mainWindow.left());
    settings.setValue(QStringLiteral("T"), values.mainWindow.top());
    settings.setValue(QStringLiteral("W"), values.mainWindow.width());
    settings.setValue(QStringLiteral("H"), values.mainWindow.height());
    // This is a copy, because positionSlot needs a non-const reference.
    ToolWindowPositions positions = values.toolWindows;
    for (int i = 0; i < 4; ++i) {
        settings.setValue(QLatin1String(kPositionKeys[i][0]), positionSlot(positions, i)->x());
        settings.setValue(QLatin1String(kPositionKeys[i][1]), positionSlot(positions, i)->y());
    }
    settings.setValue(QStringLiteral("LastDir"), values.lastDir);
    // When the frame is unknown, its keys are not written, so frame values stored earlier stay in
    // place.
    if (values.frame) {
        const int sides[4] = {values.frame->left(), values.frame->top(), values.frame->right(),
                              values.frame->bottom()};
        for (int i = 0; i < 4; ++i)
            settings.setValue(QLatin1String(kFrameKeys[i]), sides[i]);
    }
    settings.sync();
}

QStringList ReadRecentFiles(QSettings& settings) {
    QStringList recent;
    // The keys run from MRUD1 to MRUD5. A key that is missing reads as empty text, which counts as
    // an empty slot.
    for (int i = 1; i <= kRecentFileSlots; ++i)
        recent << settings.value(QStringLiteral("MRUD%1").arg(i)).toString();
    return recent;
}

void WriteRecentFiles(QSettings& settings, const QStringList& recent) {
    for (int i = 1; i <= kRecentFileSlots; ++i)
        settings.setValue(QStringLiteral("MRUD%1").arg(i), recent.value(i - 1));
    settings.sync();
}

} // namespace morlo
