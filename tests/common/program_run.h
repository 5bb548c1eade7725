#pragma once
// Runs a program to its end for a test: its exit status and what it wrote.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace morlo::test {

struct ProgramRun {
    int status = -1; // the exit code; -1 when the program crashed, could not start or ran out of time
    QString out;
    QString err;
    QByteArray rawOut; // standard output as bytes, for a file written there
};

// Runs `program` with `arguments`, in `environment` when one is given, with `input` on its standard input,
// in `workingDirectory` when one is given, for at most five minutes.
inline ProgramRun runProgram(const QString& program, const QStringList& arguments,
                             const QProcessEnvironment& environment = {}, const QByteArray& input = {},
                             const QString& workingDirectory = {}) {
    QProcess process;
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    if (!environment.isEmpty())
        process.setProcessEnvironment(environment);
    process.start(program, arguments);
    ProgramRun run;
    if (process.waitForStarted()) {
        process.write(input);
        process.closeWriteChannel();
    }
    if (!process.waitForFinished(300000))
        return run;
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.rawOut = process.readAllStandardOutput();
    run.out = QString::fromUtf8(run.rawOut);
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace morlo::test
