#pragma once
// The commands of the command line that need no window: exports and information, for one project or a
// batch. They use the same project and GIF code as the editor.

namespace morlo {

struct CommandLine;

// Runs an export or --info command and returns the process exit status: 0 when every project succeeded,
// 1 when any failed. Each failure is one line on standard error that names the project (or the file
// written) and the reason; in a batch the remaining projects are still done, each with its own project
// and frames. Needs a QGuiApplication.
int RunHeadlessCommand(const CommandLine& command);

} // namespace morlo
