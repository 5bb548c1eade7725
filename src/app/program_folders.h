#pragma once
// The folders that live beside the program: "Samples", "Languages", "help".

#include <QString>

namespace morlo {

// The folder `name` beside the program.
QString ProgramFolder(const QString& name);

} // namespace morlo
