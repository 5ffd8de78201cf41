#pragma once

#include "base/dialogs.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

#include <functional>
#include <stdexcept>

namespace kelvor::test {

// Answers the logic's dialogs by script and records every message shown.
class ScriptedDialogs : public Dialogs {
public:
    enum class Kind { Information, Warning, Confirmation, Error, Modal, SaveFile };
    struct Shown {
        Kind kind;
        QString text; // message text, or the window's instance name for Modal
    };

    void information(const QString& text) override { m_shown.append({Kind::Information, text}); }
    void warning(const QString& text) override { m_shown.append({Kind::Warning, text}); }
    void titledWarning(const QString& title, const QString& text) override {
        titles << title;
        warning(text);
    }
    void error(const QString& text) override { m_shown.append({Kind::Error, text}); }
    bool confirm(const QString& text, Dialogs::Answer byDefault = Dialogs::Answer::No) override {
        m_shown.append({Kind::Confirmation, text});
        confirmDefaults.append(byDefault);
        if (m_answers.isEmpty())
            throw std::logic_error("unexpected confirmation: " + text.toStdString());
        const Scripted answer = m_answers.takeFirst();
        if (answer.meanwhile)
            answer.meanwhile();
        return answer.yes;
    }
    // Records the question as "caption: suggested" and answers `savePath`.
    QString saveFileName(const QString& caption, const QString& suggested,
                         const QString&) override {
        m_shown.append({Kind::SaveFile, caption + QStringLiteral(": ") + suggested});
        return savePath;
    }
    // The path the next questions where to save are answered with; empty
    // cancels.
    QString savePath;
    bool execModal(ModalWindow window) override {
        m_shown.append({Kind::Modal, QString::fromLatin1(windowName(window))});
        auto handler = m_windows.find(window);
        if (handler == m_windows.end())
            throw std::logic_error(std::string("unexpected modal window: ") + windowName(window));
        return (*handler)();
    }

    void terminate(int exitStatus) override {
        m_terminated = true;
        if (m_exitStatus == 0)
            m_exitStatus = exitStatus;
    }
    bool terminated() const { return m_terminated; }
    int exitStatus() const { return m_exitStatus; }

    // The next confirmations are answered in this order; `meanwhile` is what
    // happens while the question is up (the network drops, another
    // workstation writes).
    void answer(bool yes, std::function<void()> meanwhile = {}) {
        m_answers.append({yes, std::move(meanwhile)});
    }
    // What the user does in a modal window: set its fields, return accepted.
    void onModal(ModalWindow window, std::function<bool()> handler) {
        m_windows[window] = std::move(handler);
    }

    const QList<Shown>& shown() const { return m_shown; }
    // The titles of the titled warnings, in order.
    QStringList titles;
    // The button Enter would have pressed, for each confirmation in order.
    QList<Dialogs::Answer> confirmDefaults;
    QStringList texts(Kind kind) const {
        QStringList result;
        for (const Shown& s : m_shown)
            if (s.kind == kind)
                result << s.text;
        return result;
    }
    void clear() {
        m_shown.clear();
        titles.clear();
        confirmDefaults.clear();
    }

private:
    struct Scripted {
        bool yes;
        std::function<void()> meanwhile;
    };
    QList<Shown> m_shown;
    QList<Scripted> m_answers;
    QMap<ModalWindow, std::function<bool()>> m_windows;
    bool m_terminated = false;
    int m_exitStatus = 0;
};

} // namespace kelvor::test
