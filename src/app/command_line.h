#pragma once
// The command line of morlo: what it asks for, read with the usual conventions (options in any order,
// --option=value, "--" ending the options, "-" for standard input or output), and the help text that
// --help prints and the manual page is made from.

#include <QString>
#include <QStringList>
#include <optional>

namespace morlo {

enum class CommandKind {
    Editor,
    ExportGif,
    ExportWebp,
    ExportApng,
    ExportBmp,
    ExportFrame,
    Info,
    Folders,
    Help,
    Version
};

struct CommandLine {
    CommandKind kind = CommandKind::Editor;
    // The project files, in the order given; "-" is standard input (at most once). The editor opens each.
    QStringList projects;
    // The output of a single project: the GIF, WebP, PNG or BMP file ("-": standard output), or the folder of
    // --export-bmp. Empty when `outputDir` is set.
    QString output;
    // The folder that takes the output of every project, named after the project (--output-dir).
    QString outputDir;
    int frameNumber = 0; // --export-frame, from 1
    // --optimize (true) or --exact (false); unset: the project's choice.
    std::optional<bool> smallerFile;
    // --quality N (0 to 100): with --export-gif the smaller file's quality (unset: the project's; implies
    // the smaller file); with --export-webp a lossy WebP of that quality (unset: lossless).
    std::optional<int> quality;
    // --max-bytes N (1 or more): the smaller file at the highest quality that fits in N bytes; unset: the
    // project's budget. Implies the smaller file.
    std::optional<qint64> maxBytes;
    bool json = false; // --info --json
};

// `command` when the arguments (without the program's name) make sense; otherwise `error` names the
// problem in one line.
struct ParsedCommandLine {
    std::optional<CommandLine> command;
    QString error;
};
ParsedCommandLine ParseCommandLine(const QStringList& arguments);

// What --help prints: the usage forms, every option, standard input and output, the exit status.
QString UsageText();
// What --version prints: the program's name and version, one line.
QString VersionText();

} // namespace morlo
