/*
 * CommandIcon ignores the name and returns a null, default-constructed QIcon.
 */
#include "app/command_icons.h"
namespace morlo {
QIcon CommandIcon(const QString&) {
    return {};
}
} // namespace morlo
