#pragma once

#include <QDateTime>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace kelvor {

// What the physician types into the open summary, kept on this workstation
// as it is typed, so that a power cut, a crash or a killed program loses
// none of it: one small file per database, user and stay, under
// `folder`/journal (the program's local data folder), which only the
// workstation's own account may read (folders 0700, files 0600). Each change
// is appended as one line and pushed to the disk before the next key (no
// timer); a torn last line, from a cut in the middle of a write, is left out
// when the file is read. What a store writes leaves the file with it: it
// never holds what the database holds already. The summary and the stay's
// record are stored by every save; a companion or referral document only by
// its own store, so its typing stays until then, through a save of the
// summary, a posting and a close.
class TypingJournal {
public:
    explicit TypingJournal(QString folder);
    ~TypingJournal();
    TypingJournal(const TypingJournal&) = delete;
    TypingJournal& operator=(const TypingJournal&) = delete;

    // One change: the dataset's name, the column and its value as typed.
    struct Change {
        QString dataset;
        QString column;
        QVariant value;
        bool operator==(const Change&) const = default;
    };
    // What a session of the same user that did not end in a save left for a
    // stay: each column's last value, in the order the columns were first
    // typed; when the last change was written; and the summary as it was
    // last saved when the typing began (`summaryStamp`).
    struct Left {
        QDateTime typedAt;
        QString summaryStamp;
        QList<Change> changes;
    };

    // The file of one database (as the connection names it), user and stay.
    QString path(const QString& database, int userid, int stayId) const;
    // What that file holds; none when there is no file or no change in it.
    std::optional<Left> left(const QString& database, int userid, int stayId) const;

    // Journaling the stay the editor has open. The file of an earlier
    // session stays as it was until the first change is recorded or
    // clear() is called.
    void start(const QString& database, int userid, int stayId);
    bool isStarted() const { return m_started; }
    // The summary as last saved, recorded with the next change.
    void setSummaryStamp(const QString& stamp) { m_stamp = stamp; }
    // Appends a change and pushes it to the disk. False, with error()
    // saying why, when the file cannot be written.
    bool record(const Change& change);
    QString error() const { return m_error; }
    // Nothing typed is pending any more (a declined restore): the file is
    // removed.
    void clear();
    // The rows of these datasets were stored: their changes leave the file,
    // which is removed once it holds none. False, with error() saying why,
    // when what is left cannot be written.
    bool forget(const QStringList& datasets);
    // The editor closed: the file is removed unless it holds changes, which
    // the next opening of the stay by the same user offers back.
    void stop();

private:
    bool openFile();
    bool append(const QByteArray& lines);
    bool rewrite();
    QByteArray header() const;
    // The header and each change once.
    QByteArray state() const;

    const QString m_folder;
    bool m_started = false;
    QString m_database;
    int m_userid = 0;
    int m_stayId = 0;
    QString m_stamp;
    QList<Change> m_changes; // each column's last value, in the order first typed
    QFile m_file;
    QString m_error;
};

} // namespace kelvor
