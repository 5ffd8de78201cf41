#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace kelvor {

class Dataset;
class Tdm_1;
struct Session;

// The stamp columns of a companion table: the Discharge Summary, Medical
// Abstract and OB tables name the users CREATEDBYID/UPDATEDBYID, the PCR and
// CF3 tables CREATEDBY/UPDATEDBY.
struct StampColumns {
    const char* createdBy;
    const char* updatedBy;
};

// One companion document of the open stay (Discharge Summary, Medical
// Abstract, OB history, PCR, CF3): its dataset, which holds at most one row
// per stay, its copy from the clinical summary and its store. A new row lives
// in memory with its generated key until it is first stored; every store
// stamps the row (creator on the first, updater after), links it to the stay
// and reads it again, in editing, so typing goes on at once.
//
// A store is staged first and applied by the caller, so the editor can write
// a document in the same transaction as the clinical summary: stage(), then
// Connection::applyUpdates with the staged dataset among the others, then
// stored() once written or keepEditing() when refused.
class CompanionDocument {
public:
    CompanionDocument(Tdm_1& dm, const Session& session, Dataset& rows, StampColumns stamps);
    virtual ~CompanionDocument();
    CompanionDocument(const CompanionDocument&) = delete;
    CompanionDocument& operator=(const CompanionDocument&) = delete;

    Dataset& rows() const { return m_rows; }

    // Reads the stay's row into editing; starts a new one when the stay has
    // none, or when `newSummary` (the opening just created the summary).
    void open(int stayId, bool newSummary);

    // The document's store ("Copy Info from CF4" answered, or its side-panel
    // button with `copy` false): copies from the clinical summary when
    // `copy`, then stamps the row with `now` (the server's time) and links
    // it to the stay. Returns the dataset to apply.
    Dataset* stage(bool copy, const QDateTime& now);
    // The save of a document already stored (a page change, "&Save"): stamps
    // the updater; a row never stored is left alone, and nothing is returned.
    Dataset* stageUpdate(const QDateTime& now);
    // The staged row was written: it is read again, in editing.
    void stored();
    // The staged row was refused: it is in editing again, as typed.
    void keepEditing();

    // stage(), apply and stored() in a transaction of the document's own.
    void store(bool copy);

protected:
    // Fills the document from the clinical summary (and what goes with it).
    virtual void copyFromSummary() = 0;
    // What every store takes from the stay, copy or not.
    virtual void refreshFromStay() {}

    Tdm_1& m_dm;
    const Session& m_session;
    int m_stayId = 0;

private:
    bool rowIsStored() const;
    void reopen(bool startNew);

    Dataset& m_rows;
    StampColumns m_stamps;
};

} // namespace kelvor
