#pragma once

#include <QtGlobal>

#ifndef Q_OS_WIN
#include <spawn.h>
#endif

class QProcess;

namespace kelvor {

// Every process the program (and its tests and benchmarks) starts gets
// standard input, output and error and nothing else of the starter's.
// libfbclient's sockets and files are not close-on-exec: a child that kept
// them would hold the program's attachments open on the server for as long
// as it runs, the updater after the hand-over included.

// Marks every descriptor above standard error close-on-exec. Only
// async-signal-safe calls: it runs in the child between fork and exec.
// (Close-on-exec rather than closed, so that QProcess's own pipe, which
// reports a failed exec, still works.)
void closeInheritedDescriptorsOnExec() noexcept;

// Makes `process` start its program with the standard channels only.
void startWithStandardChannelsOnly(QProcess& process);

#ifndef Q_OS_WIN
// The same for posix_spawn: adds closing every descriptor above standard
// error to `actions`. False when it could not be added.
bool startWithStandardChannelsOnly(posix_spawn_file_actions_t& actions);
#endif

} // namespace kelvor
