#pragma once

#include "base/dialogs.h"

#include <cstdio>

namespace kelvor {

// The dialogs of a program without windows: messages go to the standard
// error, a question is answered No and no modal window opens.
class ConsoleDialogs : public Dialogs {
public:
    void information(const QString& text) override { say("", text); }
    void warning(const QString& text) override { say("Warning: ", text); }
    void titledWarning(const QString& title, const QString& text) override {
        say("Warning: ", title + QStringLiteral(": ") + text);
    }
    bool confirm(const QString& text, Answer = Answer::No) override {
        say("", text + QStringLiteral(" (answered No)"));
        return false;
    }
    void error(const QString& text) override { say("Error: ", text); }
    bool execModal(ModalWindow) override { return false; }
    void terminate(int exitStatus) override {
        if (m_exitStatus == 0)
            m_exitStatus = exitStatus;
    }
    int exitStatus() const { return m_exitStatus; }

private:
    static void say(const char* kind, const QString& text) {
        std::fprintf(stderr, "%s%s\n", kind, qUtf8Printable(text));
    }
    int m_exitStatus = 0;
};

} // namespace kelvor
