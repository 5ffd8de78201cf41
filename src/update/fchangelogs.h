#pragma once

#include "base/product.h"

#include <QDateTime>
#include <QObject>
#include <QString>

namespace kelvor {

class Dialogs;

// What the change log's "UPDATE" asks of the window that owns the update
// check: the hand-over to the updater.
class UpdaterHandOver {
public:
    virtual ~UpdaterHandOver() = default;
    // Asks, then starts the updater and ends the program; false when the
    // user says No.
    virtual bool SysUpdate() = 0;
};

// "Update Logs" (Tf_ChangeLogs, ModalWindow::ChangeLogs): a fixed-size dialog
// with the product line, the newest build's date, "UPDATE" at the top right,
// and under it the build's bug fixes and what is new, each under its heading
// in a read-only memo. With one text only, the window is short and shows
// the first section alone.
class Tf_ChangeLogs : public QObject {
    Q_OBJECT
public:
    Tf_ChangeLogs(Dialogs& dialogs, UpdaterHandOver& handOver);

    static constexpr int fullHeight = 420;  // both sections
    static constexpr int shortHeight = 245; // the first section only

    // The window's contents for the newest build: `bugsfixed` first, or
    // `updatelogs` alone under "What's New" when there are no bug fixes.
    void fill(const QDateTime& exactDate, const QString& bugsfixed, const QString& updatelogs);
    // Shows the window modally; true when it closed accepted.
    bool showModal();
    bool isShowing() const { return m_showing; }

    QString caption() const { return m_caption; }
    static QString productLine() {
        return QString::fromLatin1(product::name) + QLatin1Char(' ') +
               QString::fromLatin1(product::version);
    }
    // The build's date: "March 04, 2021 09:30 AM".
    QString dateText() const { return m_dateText; }
    // The first section's heading: "Bug Fixes" or "What's New".
    QString heading() const { return m_heading; }
    QString firstText() const { return m_first; }
    QString secondText() const { return m_second; }
    static QString secondHeading() { return QStringLiteral("What's New"); }
    bool secondVisible() const { return m_secondVisible; }
    int height() const { return m_secondVisible ? fullHeight : shortHeight; }

    // The window is shown: its caption and the build's date.
    void FormShow();
    // "UPDATE": the hand-over to the updater.
    bool startUpdate();

    // The date as the window writes it, in English on any workstation.
    static QString longDateText(const QDateTime& date);

signals:
    void changed();

private:
    Dialogs& m_dialogs;
    UpdaterHandOver& m_handOver;
    QDateTime m_exactDate;
    QString m_caption;
    QString m_dateText;
    QString m_heading;
    QString m_first;
    QString m_second;
    bool m_secondVisible = false;
    bool m_showing = false;
};

} // namespace kelvor
