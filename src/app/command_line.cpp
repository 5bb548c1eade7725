/*
 * Turns the program's arguments into a CommandLine or a one-line error, and supplies the help and
 * version texts. ParseCommandLine registers every option with a QCommandLineParser and refuses any
 * option given twice. It then picks at most one command option; with none, the command stays the
 * editor. Next it checks each remaining option against the command it belongs to and converts the
 * numeric values. Finally it splits the positional arguments into the output and the projects, and
 * refuses standard input named more than once. Each refusal returns at once through one helper, so
 * only the first problem found is reported.
 */
#include "app/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace morlo {
namespace {

// The help text. Its layout (a "Usage:" line, sections ending in a colon, options indented under
// "Options:") is also what the build turns into the manual page, so the two never differ.
constexpr const char* kUsage = R"(Usage: morlo [PROJECT.mrp...]
  or:  morlo --export-gif [--optimize | --exact] [--quality N] [--max-bytes N] OUT.gif PROJECT.mrp
  or:  morlo --export-gif --output-dir DIR PROJECT.mrp...
  or:  morlo --export-webp [--quality N] OUT.webp PROJECT.mrp
  or:  morlo --export-apng OUT.png PROJECT.mrp
  or:  morlo --export-bmp DIR PROJECT.mrp
  or:  morlo --export-frame N OUT.bmp PROJECT.mrp
  or:  morlo --info [--json] PROJECT.mrp...
  or:  morlo --folders | --help | --version
Edit small animated GIF images such as web banners, or build them from project files without a display.

Without options, morlo opens the editor with the given projects (each in its own window) or a new one.
The editor needs a display; the other commands run without one.

Commands:
  --export-gif          build each project's animation as "Create GIF" does, and write it
  --export-webp         build each project's animation as an animated WebP: the frames and delays of the
                        GIF, lossless (lossy with --quality)
  --export-apng         build each project's animation as an animated PNG: the frames and delays of the
                        GIF, lossless
  --export-bmp          write every frame of each project as NAME-N.bmp into a folder
  --export-frame=N      write frame N (from 1) of each project as a BMP file
  --info                print each project's frame size, frame count, delays, objects per frame, colours
                        per frame, whether it builds the smaller file, its quality and its budget
  --folders             print where the samples, languages and help are found, and the folder that
                        takes new projects
  -h, --help            print this help and exit
  -v, --version         print the version and exit

Options:
  -o, --output=FILE     the output of a single project: the GIF, WebP, PNG or BMP file, or the folder
                        of --export-bmp; instead of the OUT before the project
  -d, --output-dir=DIR  build several projects in one run, each output in DIR named after its project
                        (NAME.gif, NAME.webp, NAME.png, NAME-N.bmp)
  --optimize            with --export-gif: build the smaller file, whatever the project chose
  --exact               with --export-gif: build the exact animation, whatever the project chose
  --quality=N           with --export-gif: build the smaller file at quality N (0 to 100; lower is
                        smaller), whatever the project chose; 70 is the smaller file without loss;
                        with --export-webp: a lossy WebP of quality N (0 smallest to 100 best) instead
                        of the lossless one
  --max-bytes=N         with --export-gif: build the smaller file at the highest quality whose GIF takes
                        at most N bytes, whatever quality the project chose; when even quality 0 is
                        larger, write nothing and exit with 1
  --json                with --info: print JSON, one object per project (an array for several)
  --                    end of the options: what follows is a project, even when it begins with "-"

Standard input and output:
  A PROJECT of "-" is read from standard input; its pictures then come only from the pictures embedded in
  it. An OUT of "-" is standard output (refused when that is a terminal).

Exit status:
  0 on success; 1 when a project failed (one line on standard error for each, naming the project or the
  file and the reason; the other projects of a batch are still built); 2 on a usage error.

Examples:
  morlo --export-gif banner.gif banner.mrp
  morlo --export-gif --optimize --output-dir gifs/ banners/*.mrp
  morlo --export-gif --max-bytes 150000 banner.gif banner.mrp
  morlo --export-gif - banner.mrp > banner.gif
  morlo --export-webp --quality 90 banner.webp banner.mrp
  morlo --info --json banner.mrp
)";

} // namespace

// Converts the UTF-8 help text on each call; the text itself is fixed.
QString UsageText() {
    return QString::fromUtf8(kUsage);
}

// A fixed one-line string; it does not read the application version set for the editor.
QString VersionText() {
    return QStringLiteral("Morlo GIF Creator v.2.1");
}

// `arguments` excludes the program's name. The result holds either a command with an empty error,
// or an error and no command, never both.
ParsedCommandLine ParseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    // Single-dash words are split into letters: "-hv" is -h and -v, and "-help" becomes -h -e -l
    // -p, which parse() refuses as unknown options.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    // Options may follow projects, as in "morlo banner.mrp --info"; only "--" stops option
    // parsing.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    const QCommandLineOption exportGif(QStringLiteral("export-gif"));
    const QCommandLineOption exportWebp(QStringLiteral("export-webp"));
    const QCommandLineOption exportApng(QStringLiteral("export-apng"));
    const QCommandLineOption exportBmp(QStringLiteral("export-bmp"));
    // The only command that takes a value; the frame number rides on the command option itself.
    const QCommandLineOption exportFrame(QStringLiteral("export-frame"), QString(), QStringLiteral("N"));
    const QCommandLineOption info(QStringLiteral("info"));
    const QCommandLineOption folders(QStringLiteral("folders"));
    // Help and version are plain options read as commands below, not Qt's built-in handlers, so
    // they go through the same conflict checks.
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption output(QStringList{QStringLiteral("o"), QStringLiteral("output")}, QString(),
                                    QStringLiteral("FILE"));
    const QCommandLineOption outputDir(QStringList{QStringLiteral("d"), QStringLiteral("output-dir")},
                                       QString(), QStringLiteral("DIR"));
    const QCommandLineOption optimize(QStringLiteral("optimize"));
    const QCommandLineOption exact(QStringLiteral("exact"));
    const QCommandLineOption json(QStringLiteral("json"));
    const QCommandLineOption quality(QStringLiteral("quality"), QString(), QStringLiteral("N"));
    const QCommandLineOption maxBytes(QStringLiteral("max-bytes"), QString(), QStringLiteral("N"));
    parser.addOptions({exportGif, exportWebp, exportApng, exportBmp, exportFrame, info, folders, help,
                       version, output, outputDir, optimize, exact, json, quality, maxBytes});

    ParsedCommandLine result;
    // The command is assigned only on success, so a refused result carries just the message.
    const auto refuse = [&result](const QString& problem) {
        result.error = problem;
        return result;
    };
    // parse() expects the program's name first, hence the prepended "morlo". It fails on unknown
    // options or a missing value, and its own errorText becomes the message.
    if (!parser.parse(QStringList{QStringLiteral("morlo")} + arguments))
        return refuse(parser.errorText());
    // An option given twice is a mistake, not a choice of the last one.
    for (const QString& name : parser.optionNames()) {
        // optionNames() lists each occurrence under the name it was typed as. "-o a -o b" gives
        // "o" twice and the message "-o is given more than once"; a long name gets "--", as in
        // "--quality is given more than once".
        if (parser.optionNames().count(name) > 1)
            return refuse(QStringLiteral("%1%2 is given more than once")
                              .arg(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), name));
    }

    // The kind stays Editor when no command option is set.
    CommandLine command;
    struct Kind {
        const QCommandLineOption* option;
        CommandKind kind;
    };
    // Table order decides which name comes first in a conflict message. For example, "--info
    // --export-gif" reports "--export-gif and --info cannot be combined".
    const Kind kinds[] = {{&exportGif, CommandKind::ExportGif},     {&exportWebp, CommandKind::ExportWebp},
                          {&exportApng, CommandKind::ExportApng},   {&exportBmp, CommandKind::ExportBmp},
                          {&exportFrame, CommandKind::ExportFrame}, {&info, CommandKind::Info},
                          {&folders, CommandKind::Folders},         {&help, CommandKind::Help},
                          {&version, CommandKind::Version}};
    QString chosen;
    for (const Kind& kind : kinds) {
        if (!parser.isSet(*kind.option))
            continue;
        // The long name is the last alias, so -h is reported as "--help" and -v as "--version".
        const QString name = QStringLiteral("--") + kind.option->names().last();
        if (!chosen.isEmpty())
            return refuse(QStringLiteral("%1 and %2 cannot be combined").arg(chosen, name));
        chosen = name;
        command.kind = kind.kind;
    }
    const QStringList positional = parser.positionalArguments();
    const bool exporting = command.kind == CommandKind::ExportGif ||
                           command.kind == CommandKind::ExportWebp ||
                           command.kind == CommandKind::ExportApng ||
                           command.kind == CommandKind::ExportBmp || command.kind == CommandKind::ExportFrame;

    // Options that belong to one command only.
    if ((parser.isSet(optimize) || parser.isSet(exact)) && command.kind != CommandKind::ExportGif)
        return refuse(QStringLiteral("--optimize and --exact go with --export-gif"));
    // Only reachable with --export-gif, since the check above already refused any other command.
    if (parser.isSet(optimize) && parser.isSet(exact))
        return refuse(QStringLiteral("--optimize and --exact cannot be combined"));
    if (parser.isSet(json) && command.kind != CommandKind::Info)
        return refuse(QStringLiteral("--json goes with --info"));
    // --output and --output-dir apply only to the five export commands, not to --info, --folders,
    // --help, --version or the editor.
    if ((parser.isSet(output) || parser.isSet(outputDir)) && !exporting)
        return refuse(QStringLiteral("--output and --output-dir go with --export-gif, --export-webp, "
                                     "--export-apng, --export-bmp and --export-frame"));
    if (parser.isSet(output) && parser.isSet(outputDir))
        return refuse(QStringLiteral("--output and --output-dir cannot be combined"));
    // Of the exports, only GIF and WebP accept a quality.
    if (parser.isSet(quality) && command.kind != CommandKind::ExportGif && command.kind != CommandKind::ExportWebp)
        return refuse(QStringLiteral("--quality goes with --export-gif or --export-webp"));
    if (parser.isSet(maxBytes) && command.kind != CommandKind::ExportGif)
        return refuse(QStringLiteral("--quality and --max-bytes go with --export-gif"));
    // Both --quality and --max-bytes force the smaller file, which --exact rules out.
    if ((parser.isSet(quality) || parser.isSet(maxBytes)) && parser.isSet(exact))
        return refuse(
            QStringLiteral("--quality and --max-bytes set the smaller file; they cannot be combined "
                           "with --exact"));
    // The budget picks the quality itself, so an explicit one would contradict it.
    if (parser.isSet(quality) && parser.isSet(maxBytes))
        return refuse(QStringLiteral("--quality and --max-bytes cannot be combined: the budget chooses the "
                                     "quality"));
    // When neither option is given, smallerFile stays unset and the project's choice applies. Both
    // together were refused above, so --optimize alone decides the value.
    if (parser.isSet(optimize) || parser.isSet(exact))
        command.smallerFile = parser.isSet(optimize);
    if (parser.isSet(quality)) {
        bool number = false;
        // toInt fails on "", "70.5" or "abc". The accepted range 0 to 100 includes both ends, so
        // "0" and "100" pass and "101" is refused.
        const int value = parser.value(quality).toInt(&number);
        if (!number || value < 0 || value > 100)
            return refuse(QStringLiteral("--quality needs a whole number from 0 to 100, not \"%1\"")
                              .arg(parser.value(quality)));
        // With WebP, smallerFile is left untouched. It can only be unset here, since --optimize
        // and --exact were refused for that command.
        command.quality = value;
        // The quality of a GIF is that of the smaller file; a WebP's makes it lossy.
        if (command.kind == CommandKind::ExportGif)
            command.smallerFile = true;
    }
    if (parser.isSet(maxBytes)) {
        bool number = false;
        // Read as 64 bits so budgets above the int range fit. "0" and negative numbers are
        // refused, and "150000" gives 150000.
        const qint64 value = parser.value(maxBytes).toLongLong(&number);
        if (!number || value < 1)
            return refuse(QStringLiteral("--max-bytes needs a number of bytes of 1 or more, not \"%1\"")
                              .arg(parser.value(maxBytes)));
        // A budget always means the smaller file, since --exact was refused together with it
        // above.
        command.maxBytes = value;
        command.smallerFile = true;
    }
    command.json = parser.isSet(json);

    switch (command.kind) {
    case CommandKind::Help:
    case CommandKind::Version:
    case CommandKind::Folders:
        // For example, "--version foo" is refused with "--version takes no arguments".
        if (!positional.isEmpty())
            return refuse(QStringLiteral("%1 takes no arguments").arg(chosen));
        break;
    case CommandKind::Editor:
        // The editor opens files by name, so a "-" among its projects is refused here rather than
        // by the final check.
        if (positional.contains(QStringLiteral("-")))
            return refuse(QStringLiteral("the editor opens project files, not standard input"));
        command.projects = positional;
        break;
    case CommandKind::Info:
        // --info needs at least one project; a single "-" is allowed and checked again below.
        if (positional.isEmpty())
            return refuse(QStringLiteral("--info needs PROJECT.mrp"));
        command.projects = positional;
        break;
    case CommandKind::ExportGif:
    case CommandKind::ExportWebp:
    case CommandKind::ExportApng:
    case CommandKind::ExportBmp:
    case CommandKind::ExportFrame: {
        // The placeholder named in this command's error messages. --export-frame writes one BMP
        // file, hence OUT.bmp.
        const QString out = command.kind == CommandKind::ExportBmp    ? QStringLiteral("DIR")
                            : command.kind == CommandKind::ExportGif  ? QStringLiteral("OUT.gif")
                            : command.kind == CommandKind::ExportWebp ? QStringLiteral("OUT.webp")
                            : command.kind == CommandKind::ExportApng ? QStringLiteral("OUT.png")
                                                                      : QStringLiteral("OUT.bmp");
        if (command.kind == CommandKind::ExportFrame) {
            bool number = false;
            // Only whether the value is a whole number is checked here: "--export-frame=3" gives 3
            // and "--export-frame=x" is refused.
            command.frameNumber = parser.value(exportFrame).toInt(&number);
            if (!number)
                return refuse(QStringLiteral("--export-frame needs a frame number N, not \"%1\"")
                                  .arg(parser.value(exportFrame)));
        }
        // With --output-dir or --output every positional is a project. Otherwise the first
        // positional is the output, so "--export-gif banner.gif banner.mrp" gives output
        // banner.gif and projects [banner.mrp].
        if (parser.isSet(outputDir)) {
            command.outputDir = parser.value(outputDir);
            command.projects = positional;
        } else if (parser.isSet(output)) {
            command.output = parser.value(output);
            command.projects = positional;
        } else if (!positional.isEmpty()) {
            command.output = positional.front();
            command.projects = positional.mid(1);
        }
        // With one positional and no output option, as in "--export-gif banner.mrp", that argument
        // became the output and no project remains.
        if (command.projects.isEmpty())
            return refuse(QStringLiteral("%1 needs %2 and PROJECT.mrp").arg(chosen, out));
        // A single output can hold only one project. "-o a.gif x.mrp y.mrp" is refused, while "-d
        // out x.mrp y.mrp" is accepted.
        if (command.outputDir.isEmpty() && command.projects.size() > 1)
            return refuse(
                QStringLiteral("%1 writes one project to %2; several projects need --output-dir DIR")
                    .arg(chosen, out));
        // The folder of --output-dir, or of --export-bmp's output, cannot be standard output. The
        // message names --output-dir when that was the option used.
        if (command.outputDir == QLatin1String("-") ||
            (command.kind == CommandKind::ExportBmp && command.output == QLatin1String("-")))
            return refuse(QStringLiteral("%1 writes files into a folder, not to standard output")
                              .arg(command.outputDir.isEmpty() ? chosen : QStringLiteral("--output-dir")));
        // Reached when the output was given as an empty string, such as "--output=" or
        // "--output-dir=", since the checks above test for set options, not non-empty values.
        if (command.output.isEmpty() && command.outputDir.isEmpty())
            return refuse(QStringLiteral("%1 needs %2").arg(chosen, out));
        break;
    }
    }
    // Applies to every command: standard input can feed only one project.
    if (command.projects.count(QStringLiteral("-")) > 1)
        return refuse(QStringLiteral("standard input (\"-\") can be read only once"));
    result.command = command;
    return result;
}

} // namespace morlo
