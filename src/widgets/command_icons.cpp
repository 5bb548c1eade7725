/*
 * Hands out the program's icons by name from compiled-in SVG resources. CommandIcon first makes
 * sure the resources are registered, once per process through a function-local static. It then
 * accepts only a name in the fixed list of CommandIconNames and builds the icon from
 * ":/icons/<name>.svg" when that resource exists. Any other name, or a listed name without its
 * SVG, gives an empty QIcon.
 */
#include "widgets/command_icons.h"

#include <QFile>

// The resources live in the static library morlo_widgets; registering them here makes the linker keep them.
static void InitIconResources() {
    // The lambda runs once, on the first call, during the static's initialisation; later calls
    // skip Q_INIT_RESOURCE.
    static const bool registered = [] {
        Q_INIT_RESOURCE(icons);
        return true;
    }();
    // The flag exists only to hold the one-time call, so it is marked used here.
    Q_UNUSED(registered);
}

namespace morlo {

const QStringList& CommandIconNames() {
    // Built on the first call and returned by reference, so callers may keep the reference for the
    // program's life.
    static const QStringList names{
        QStringLiteral("new"),
        QStringLiteral("open"),
        QStringLiteral("save"),
        QStringLiteral("save_as"),
        QStringLiteral("copy"),
        QStringLiteral("paste"),
        QStringLiteral("undo"),
        QStringLiteral("redo"),
        QStringLiteral("add_frame"),
        QStringLiteral("remove_frame"),
        QStringLiteral("reverse"),
        QStringLiteral("first"),
        QStringLiteral("previous"),
        QStringLiteral("next"),
        QStringLiteral("last"),
        QStringLiteral("create_gif"),
        QStringLiteral("rectangle"),
        QStringLiteral("rounded_rectangle"),
        QStringLiteral("ellipse"),
        QStringLiteral("polygon"),
        QStringLiteral("text"),
        QStringLiteral("picture"),
        QStringLiteral("morlo"),
        QStringLiteral("play"),
        QStringLiteral("align_left"),
        QStringLiteral("align_centre"),
        QStringLiteral("align_right"),
        QStringLiteral("align_top"),
        QStringLiteral("align_middle"),
        QStringLiteral("align_bottom"),
        QStringLiteral("distribute_horizontal"),
        QStringLiteral("distribute_vertical"),
    };
    return names;
}

QIcon CommandIcon(const QString& name) {
    InitIconResources();
    // Only listed names ever go into a resource path.
    if (!CommandIconNames().contains(name))
        return QIcon();
    const QString path = QStringLiteral(":/icons/%1.svg").arg(name);
    // A listed name whose SVG is absent gives an empty icon, the same as an unknown name.
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

} // namespace morlo
