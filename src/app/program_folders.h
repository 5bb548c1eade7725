#pragma once
// The folders the program ships with ("Samples", "Languages", "help") and the folder that takes new projects.
// This is the one place that spells where they lie.

#include <QString>

namespace morlo {

class ShownTexts;

// The folder `name` of the program: beside the program itself (a build tree or a program unpacked into a
// folder of its own), otherwise `../share/morlo/<name>` relative to the program's folder (an installed
// program, `bin/morlo`). When neither exists, the path beside the program, which callers treat as absent.
QString ProgramFolder(const QString& name);

// The same lookup for a program that lies in `programFolder`.
QString ProgramFolderIn(const QString& programFolder, const QString& name);

// The user's own folder for new projects: "Morlo" in the documents folder, whatever the permissions of the
// program's folders, which the program never writes into. Not created here: the first save makes it.
QString DocumentsProjectFolder();

// What `morlo --folders` prints: one "Name: path" line for the samples, the languages, the help and the
// placeholder folder of new projects; "none" for a folder that is in neither place.
QString ProgramFoldersReport();

// Why a project is not saved under `path` before any write is tried, or None.
enum class SaveRefusal {
    None,
    ProgramSamples, // a file of the program's samples folder, which the program never changes
    ReadOnlyFile,   // an existing file whose permission bits do not let the user write it
    ReadOnlyFolder, // a folder that is missing or whose permission bits do not let the user add files
};
SaveRefusal ProjectSaveRefusal(const QString& path, const QString& samplesFolder);
// The sentence that tells the user the refusal of saving `path`, in the shown language; empty for None.
QString SaveRefusalText(SaveRefusal refusal, const QString& path, const ShownTexts& texts);

// Whether the permission bits of the existing folder `path` let the effective user create files in it, and
// the file system is not mounted read-only. The bits decide also for root, who could write anyway: a
// folder that its owner made read-only is not a place to drop files into.
bool FolderIsWritable(const QString& path);
// The same for an existing regular file: whether the user may write it.
bool FileIsWritable(const QString& path);

} // namespace morlo
