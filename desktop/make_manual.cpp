// Writes the manual page morlo.1 from the text that `morlo --help` prints, so that the two never differ.
// The help text's layout is read as it stands: the "Usage:" and "or:" lines make the synopsis, the lines
// up to the first heading the description, and each heading ("Options:") a section whose indented lines
// starting with "-" are options with their descriptions.
// Usage: morlo-make-manual OUT.1 DATE

#include "app/command_line.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <cstdio>

namespace {

// Text for roff: backslashes and hyphens escaped, a line never starting with a control character.
QString roff(const QString& text) {
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QStringLiteral("\\e"));
    escaped.replace(QLatin1Char('-'), QStringLiteral("\\-"));
    if (escaped.startsWith(QLatin1Char('.')) || escaped.startsWith(QLatin1Char('\'')))
        escaped.prepend(QStringLiteral("\\&"));
    return escaped;
}

bool isHeading(const QString& line) {
    return !line.isEmpty() && !line.front().isSpace() && line.endsWith(QLatin1Char(':'));
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: morlo-make-manual OUT.1 DATE\n");
        return 2;
    }
    const QStringList lines = morlo::UsageText().split(QLatin1Char('\n'));
    QStringList page;
    page << QStringLiteral(".TH MORLO 1 \"%1\" \"%2\" \"User Commands\"")
                .arg(QString::fromUtf8(argv[2]), morlo::VersionText());
    page << QStringLiteral(".SH NAME") << QStringLiteral("morlo \\- editor for small animated GIF banners");
    page << QStringLiteral(".SH SYNOPSIS");

    const QRegularExpression usage(QStringLiteral("^(?:Usage:|\\s+or:)\\s+morlo\\s*(.*)$"));
    const QRegularExpression option(QStringLiteral("^  (-\\S.*?)(?:\\s{2,}(.*))?$"));
    qsizetype i = 0;
    bool firstUsage = true;
    for (; i < lines.size(); ++i) {
        const QRegularExpressionMatch match = usage.match(lines[i]);
        if (!match.hasMatch())
            break;
        if (!firstUsage)
            page << QStringLiteral(".br");
        firstUsage = false;
        page << QStringLiteral(".B morlo") << roff(match.captured(1));
    }
    page << QStringLiteral(".SH DESCRIPTION");
    bool inOption = false;
    bool paragraph = false;
    for (; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.trimmed().isEmpty()) {
            paragraph = true;
            continue;
        }
        if (isHeading(line)) {
            page << QStringLiteral(".SH ") + roff(line.chopped(1).toUpper());
            inOption = false;
            paragraph = false;
            continue;
        }
        const QRegularExpressionMatch match = option.match(line);
        if (match.hasMatch()) {
            page << QStringLiteral(".TP") << QStringLiteral(".B ") + roff(match.captured(1).trimmed());
            if (!match.captured(2).isEmpty())
                page << roff(match.captured(2).trimmed());
            inOption = true;
            paragraph = false;
            continue;
        }
        if (paragraph && !inOption)
            page << QStringLiteral(".PP");
        if (!inOption && line.startsWith(QLatin1String("  morlo")))
            // An example: one command per line.
            page << roff(line.trimmed()) << QStringLiteral(".br");
        else
            page << roff(line.trimmed());
        paragraph = false;
    }
    if (page.last() == QLatin1String(".br"))
        page.removeLast();

    QFile out(QString::fromLocal8Bit(argv[1]));
    if (!out.open(QIODevice::WriteOnly) || out.write((page.join(QLatin1Char('\n')) + '\n').toUtf8()) < 0 ||
        !out.flush()) {
        std::fprintf(stderr, "morlo-make-manual: could not write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
