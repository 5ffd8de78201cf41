#pragma once

#include <QObject>

class QSocketNotifier;

namespace kelvor {

// Turns SIGTERM and SIGINT (a desktop session ending, a scripted stop,
// Ctrl+C) into a Qt signal on the user-interface thread, so the program can
// end the way "Exit Application" does.
//
// The signals must never reach a handler: the database client library
// installs its own, which only shuts the attachments down and leaves the
// program alive on dead connections, and a signal delivered to one of the
// embedded engine's threads leaves the engine spinning when the database is
// later detached. So both are blocked in every thread and read from a
// signalfd instead.
class StopSignals : public QObject {
    Q_OBJECT
public:
    // Blocks both signals in the calling thread, and so in every thread it
    // starts afterwards. Call it first in main(), before anything starts a
    // thread.
    static void blockInEveryThread();

    // Needs the Qt application object, and blockInEveryThread() before it.
    explicit StopSignals(QObject* parent = nullptr);
    ~StopSignals() override;
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

signals:
    // Emitted once, for the first SIGTERM or SIGINT; a second one ends the
    // process at once.
    void stopRequested();

private:
    void readSignal();

    int m_fd = -1;
    QSocketNotifier* m_notifier = nullptr;
};

} // namespace kelvor
