#include "base/childprocess.h"

#include <QProcess>

#ifndef Q_OS_WIN
#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

namespace kelvor {

void closeInheritedDescriptorsOnExec() noexcept {
#ifndef Q_OS_WIN
    // One call on Linux 5.11 and later.
    if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0)
        return;
    // An older kernel: every descriptor the process may hold, in turn.
    rlimit limit{};
    rlim_t last = 65536;
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        last = limit.rlim_cur;
    for (rlim_t fd = 3; fd < last; ++fd) {
        const int flags = ::fcntl(int(fd), F_GETFD);
        if (flags >= 0 && !(flags & FD_CLOEXEC))
            ::fcntl(int(fd), F_SETFD, flags | FD_CLOEXEC);
    }
#endif
}

void startWithStandardChannelsOnly(QProcess& process) {
#ifndef Q_OS_WIN
    process.setChildProcessModifier([] { closeInheritedDescriptorsOnExec(); });
#else
    // Windows' processes inherit only handles made inheritable, which the
    // program makes none of.
    Q_UNUSED(process);
#endif
}

#ifndef Q_OS_WIN
bool startWithStandardChannelsOnly(posix_spawn_file_actions_t& actions) {
    return ::posix_spawn_file_actions_addclosefrom_np(&actions, 3) == 0;
}
#endif

} // namespace kelvor
