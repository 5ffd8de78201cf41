// The bound on a call's wait for the server's answer (fbclient.h).
#include "data/fbclient.h"

#include <algorithm>

namespace kelvor::fb {

using namespace Firebird;

AnswerWatch::AnswerWatch(IAttachment* attachment)
    : m_attachment(attachment)
    , m_thread([this] { watch(); }) {}

AnswerWatch::~AnswerWatch() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void AnswerWatch::arm(int seconds) {
    {
        std::lock_guard lock(m_mutex);
        m_bound = std::chrono::seconds(std::max(seconds, 0) + answerSeconds);
        m_deadline = std::chrono::steady_clock::now() + m_bound;
        m_armed = true;
    }
    m_changed.notify_all();
}

void AnswerWatch::alive() {
    // The watch wakes at the old deadline and sleeps on to the new one.
    std::lock_guard lock(m_mutex);
    m_deadline = std::chrono::steady_clock::now() + m_bound;
}

void AnswerWatch::disarm() {
    std::unique_lock lock(m_mutex);
    m_armed = false;
    m_changed.wait(lock, [this] { return !m_aborting; });
}

void AnswerWatch::abandon() {
    std::unique_lock lock(m_mutex);
    m_armed = false;
    abort(lock);
}

void AnswerWatch::abort(std::unique_lock<std::mutex>& lock) {
    m_changed.wait(lock, [this] { return !m_aborting; });
    if (m_closed)
        return;
    m_aborting = true;
    m_closed = true;
    lock.unlock();
    IStatus* raw = master()->getStatus();
    CheckStatusWrapper status(raw);
    m_attachment->cancelOperation(&status, fb_cancel_abort);
    raw->dispose();
    lock.lock();
    m_aborting = false;
    m_changed.notify_all();
}

void AnswerWatch::watch() {
    std::unique_lock lock(m_mutex);
    while (!m_stop) {
        if (!m_armed) {
            m_changed.wait(lock);
            continue;
        }
        if (std::chrono::steady_clock::now() < m_deadline) {
            m_changed.wait_until(lock, m_deadline);
            continue;
        }
        // The call has waited its bound: its connection is closed from this
        // side, which ends the wait at once.
        m_armed = false;
        abort(lock);
    }
}

Awaiting::Awaiting(Session& session, int seconds)
    : m_watch(session.watch.get()) {
    if (m_watch)
        m_watch->arm(seconds);
}

Awaiting::~Awaiting() {
    if (m_watch)
        m_watch->disarm();
}

} // namespace kelvor::fb
