#pragma once

#include "data/preparations.h"

#include <QObject>
#include <QString>

namespace kelvor {

class Dataset;
class Dialogs;
struct ServerTime;
struct DiagnosisData;
class Tf_brwICD;
struct Session;

// The stay's ICD-10 diagnoses: the list "Diagnosis / ICD 10 Code" over
// diagnoses() (brw_icdrecord: CODE, DESCRIPTION), with its add and delete
// buttons (enabled while editable()). A double-click on the list does
// nothing. Diagnoses are never removed: deleting cancels the row.
//
// Posting the summary does not close them: the referral form lists them,
// and a referral may follow the posting.
class Diagnoses : public QObject {
    Q_OBJECT
public:
    Diagnoses(const ServerTime& serverTime, DiagnosisData& diagnosisData, const Session& session,
              Dialogs& dialogs, Tf_brwICD& browser);

    // Reads the stay's live diagnoses; the stay stays the one that adding
    // and deleting work on.
    void load(int stayId);
    // Adds to `steps` the preparing of what load() runs.
    void addLoadPreparations(Preparations& steps);
    int stayId() const { return m_stayId; }
    Dataset& diagnoses() const;
    // True once a stay is loaded, whether or not its summary is posted.
    bool editable() const;

    // The add button: a code chosen in the ICD browser becomes a diagnosis
    // of the stay, unless the stay already has it ("Diagnosis already exist").
    void addDiagnosis();
    // The delete button, on the current diagnosis, after a confirmation.
    void deleteDiagnosis();

signals:
    void changed();

private:
    const ServerTime& m_serverTime;
    DiagnosisData& m_diagnosisData;
    const Session& m_session;
    Dialogs& m_dialogs;
    Tf_brwICD& m_browser;
    int m_stayId = 0;
};

} // namespace kelvor
