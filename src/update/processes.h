#pragma once

#include <QString>
#include <QStringList>

namespace kelvor {

// What the hand-over to the updater needs of the operating system: starting
// the updater and ending every running copy of the program. The Windows
// calls and the Linux /proc walk live side by side in processes.cpp only.

// The updater's file name beside the executable: "Updater.exe" on Windows,
// "Updater" elsewhere.
QString updaterFileName();
// The program's executable name as KillTask looks for it: "Kelvor.exe" on
// Windows, "Kelvor" elsewhere.
QString programFileName();

// Starts `program` with `arguments` as a program of its own that outlives
// this one, in the current working directory. False when it could not be
// started (the hand-over goes on regardless).
bool startUpdater(const QString& program, const QStringList& arguments);

// Ends every process whose executable matches `executableName`, by its file
// name or by its whole path (on Windows without regard to case). This
// process, when it matches, is ended last, so that it never stops the walk
// halfway. Returns whether the last termination succeeded; false when
// nothing matched.
bool KillTask(const QString& executableName);

} // namespace kelvor
