#pragma once

#include "../summary/editorharness.h"
#include "documents/companiondocuments.h"

#include <QSqlQuery>

namespace kelvor::test {

// One workstation's editor with its companion documents, on its own
// connection, dialogs answered by script.
struct DocumentStation : EditorStation {
    explicit DocumentStation(const TestDb& db, int userid = 2,
                             const QString& username = QStringLiteral("REYES, JOSE MIGUEL S., MD"),
                             const QString& address = QStringLiteral("10.0.0.1"))
        : EditorStation(db, userid, username, address)
        , documents(dm->db_1, dm->serverTime, dm->summaryData, dm->medicineData, dm->orderData,
                    dm->documentData, session, dialogs) {
        editor.setDocuments(&documents);
    }

    // Opens the stay as the inpatient list hands it over, diagnoses included.
    bool openStay(TestDb& db, int stayId) {
        QSqlQuery row(db.db());
        row.prepare(QStringLiteral("SELECT ADMITINGDIAGNOSIS, PRINCIPALDIAGNOSIS FROM "
                                   "HIS_HOSPITALRECORD WHERE ID = ?"));
        row.addBindValue(stayId);
        if (!row.exec() || !row.next())
            return false;
        Stay stay;
        stay.id = stayId;
        stay.admittingDiagnosis = row.value(0).toString().trimmed();
        stay.principalDiagnosis = row.value(1).toString().trimmed();
        return editor.openStay(stay);
    }

    Dataset& rows(DocumentMode mode) { return documents.document(mode)->rows(); }

    CompanionDocuments documents;
};

} // namespace kelvor::test
