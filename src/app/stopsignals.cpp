#include "app/stopsignals.h"

#include <QSocketNotifier>

#ifdef Q_OS_WIN

namespace kelvor {

// Windows has no SIGTERM to read: a desktop session that ends, or a task
// manager, closes the program's windows, which Qt delivers as close events.
void StopSignals::blockInEveryThread() {}

StopSignals::StopSignals(QObject* parent)
    : QObject(parent) {}

StopSignals::~StopSignals() = default;

void StopSignals::readSignal() {}

} // namespace kelvor

#else

#include <csignal>
#include <pthread.h>
#include <stdexcept>
#include <sys/signalfd.h>
#include <unistd.h>

namespace kelvor {

namespace {

sigset_t stopSignalSet() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    return set;
}

} // namespace

void StopSignals::blockInEveryThread() {
    const sigset_t set = stopSignalSet();
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

StopSignals::StopSignals(QObject* parent)
    : QObject(parent) {
    const sigset_t set = stopSignalSet();
    m_fd = ::signalfd(-1, &set, SFD_CLOEXEC | SFD_NONBLOCK);
    if (m_fd < 0)
        throw std::runtime_error("cannot read SIGTERM and SIGINT through a signalfd");
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &StopSignals::readSignal);
}

StopSignals::~StopSignals() {
    delete m_notifier;
    ::close(m_fd);
}

void StopSignals::readSignal() {
    signalfd_siginfo info;
    [[maybe_unused]] const auto read = ::read(m_fd, &info, sizeof info);
    m_notifier->setEnabled(false);
    // A second signal while the program is still ending kills it: the
    // default action, taken in this thread, the only one that lets it in.
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    const sigset_t set = stopSignalSet();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    emit stopRequested();
}

} // namespace kelvor

#endif
