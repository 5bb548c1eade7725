#pragma once
// The folders the program ships with ("Samples", "Languages", "help") and the folder that takes new projects.
// This is the one place that spells where they lie.

#include <QString>

namespace morlo {

// The folder `name` of the program: beside the program itself (a build tree or a program unpacked into a
// folder of its own), otherwise `../share/morlo/<name>` relative to the program's folder (an installed
// program, `bin/morlo`). When neither exists, the path beside the program, which callers treat as absent.
QString ProgramFolder(const QString& name);

// The same lookup for a program that lies in `programFolder`.
QString ProgramFolderIn(const QString& programFolder, const QString& name);

// The user's own folder for new projects: "Morlo" in the documents folder. Not created here.
QString DocumentsProjectFolder();

// The folder in which a new project gets its placeholder path: `samplesFolder` when the user may write
// there, otherwise `documentsFolder`, so that saving a new project never fails on a read-only folder.
QString NewProjectFolder(const QString& samplesFolder, const QString& documentsFolder);

// What `morlo --folders` prints: one "Name: path" line for the samples, the languages, the help and the
// placeholder folder of new projects; "none" for a folder that is in neither place.
QString ProgramFoldersReport();

// Whether the permission bits of the existing folder `path` let the effective user create files in it, and
// the file system is not mounted read-only. The bits decide also for root, who could write anyway: a
// folder that its owner made read-only is not a place to drop files into.
bool FolderIsWritable(const QString& path);

} // namespace morlo
