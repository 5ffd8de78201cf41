#pragma once

#include "summary/stay.h"

#include <QObject>
#include <QString>

namespace kelvor {

class Dialogs;
class Connection;
class Tf_RFA;
struct Session;

// The remarks window of unposting (Tf_UnpostRemarks, ModalWindow::
// UnpostRemarks): a fixed dialog centred on the desktop, captioned with the
// stay's patient line, a label "Remarks to Unpost", a multi-line text and the
// buttons "Unpost" (accepted) and "Close" (rejected). The window shows
// caption() and remarks() when it opens and hands the text back with
// setRemarks() before it closes.
//
// unpost() is the inpatient list's "Unpost": it needs the session's unpost
// right, refuses a stay that this workstation's editor has open, and writes
// without touching the editor's datasets.
class Tf_UnpostRemarks : public QObject {
    Q_OBJECT
public:
    Tf_UnpostRemarks(Connection& db, const Session& session, Dialogs& dialogs,
                     const Tf_RFA& editor);

    QString caption() const { return m_caption; }
    QString remarks() const { return m_remarks; } // untrimmed, as typed
    void setRemarks(const QString& text);
    // UNPOSTREMARKS holds 500 characters; the text field takes no more.
    static constexpr int remarksLength = 500;
    // Empty when the database can store every character of `text`; else a
    // hint naming the first one it cannot.
    QString unstorableCharacterHint(const QString& text) const;

    // Unposts the posted summary of `stay` with the remarks the user gives.
    // True when it was unposted (the list then refreshes).
    bool unpost(const Stay& stay);

signals:
    void changed();

private:
    Connection& m_db;
    const Session& m_session;
    Dialogs& m_dialogs;
    const Tf_RFA& m_editor;
    QString m_caption;
    QString m_remarks;
};

// The refusal of unposting without the right.
QString notAllowedToUnpostText();

} // namespace kelvor
