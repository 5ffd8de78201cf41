#pragma once

#include "summary/stay.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace kelvor {

class Dataset;
class Connection;
struct ServerTime;
struct SummaryData;
struct Session;

// The stamp columns of a companion table: the Discharge Summary, Medical
// Abstract and OB tables name the users CREATEDBYID/UPDATEDBYID, the PCR and
// CF3 tables CREATEDBY/UPDATEDBY.
struct StampColumns {
    const char* createdBy;
    const char* updatedBy;
    // The referral documents write the creator's stamps at every store and
    // never the updater's.
    bool creatorEveryTime = false;
};

// A column as its document's page names it, for the messages.
struct ColumnLabel {
    const char* column;
    const char* label;
};

// One companion document of the open stay (Discharge Summary, Medical
// Abstract, OB history, PCR, CF3): its dataset, which holds at most one row
// per stay, its copy from the clinical summary and its store. A new row lives
// in memory with its generated key until it is first stored; every store
// stamps the row (creator on the first, updater after), links it to the stay
// and reads it again, in editing, so typing goes on at once.
//
// A text longer than its column (a copy composes texts from several) is cut
// to the column when stored, and stored() says which were.
//
// A store is staged first and applied by the caller, so the editor can write
// a document in the same transaction as the clinical summary: stage(), then
// Connection::applyUpdates with the staged dataset among the others, then
// stored() once written or keepEditing() when refused.
class CompanionDocument {
public:
    CompanionDocument(Connection& db, const ServerTime& serverTime, SummaryData& summaryData,
                      const Session& session, Dataset& rows, StampColumns stamps, QString title,
                      QList<ColumnLabel> labels);
    virtual ~CompanionDocument();
    CompanionDocument(const CompanionDocument&) = delete;
    CompanionDocument& operator=(const CompanionDocument&) = delete;

    Dataset& rows() const { return m_rows; }
    // "the Discharge Summary", for messages.
    const QString& title() const { return m_title; }

    // Reads the stay's row into editing; starts a new one when the stay has
    // none, or when `newSummary` (the opening just created the summary).
    void open(const Stay& stay, bool newSummary);
    // Forgets the row read: nothing of another stay stays in view.
    void close();

    // The document's store ("Copy Info from CF4" answered, or its side-panel
    // button with `copy` false): copies from the clinical summary when
    // `copy`, then stamps the row with `now` (the server's time) and links
    // it to the stay. Returns the dataset to apply; null when the document
    // is not open.
    Dataset* stage(bool copy, const QDateTime& now);
    // The save of a document already stored (a page change, "&Save"): stamps
    // the updater; a row never stored is left alone, and nothing is returned.
    Dataset* stageUpdate(const QDateTime& now);
    // The staged row was written: it is read again, in editing. Returns the
    // notice of the texts the store shortened, empty when none was.
    QString stored();
    // The staged row was refused: it is in editing again, as typed.
    void keepEditing();

    // stage(), apply and stored() in a transaction of the document's own;
    // returns stored()'s notice. Throws DbError when the write is refused,
    // the row then in editing as typed.
    QString store(bool copy);

protected:
    // Fills the document from the clinical summary (and what goes with it).
    virtual void copyFromSummary() = 0;
    // What every store takes from the stay, copy or not.
    virtual void refreshFromStay() {}

    // The open summary's value of `column` as text ("" for null).
    QString summaryText(const char* column) const;
    void set(const char* column, const QVariant& value);

    Connection& m_db;
    const ServerTime& m_serverTime;
    SummaryData& m_summaryData;
    const Session& m_session;
    Stay m_stay;

private:
    void reopen(bool startNew);
    void stamp(const char* user, const char* time, const QDateTime& now);
    void fitToColumns();

    Dataset& m_rows;
    StampColumns m_stamps;
    QString m_title;
    QList<ColumnLabel> m_labels;
    QStringList m_shortened;
};

} // namespace kelvor
