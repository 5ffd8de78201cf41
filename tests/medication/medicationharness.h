#pragma once

#include "../summary/editorharness.h"
#include "medication/diagnoses.h"
#include "medication/doctorsorders.h"
#include "medication/fbrwicd.h"
#include "medication/fcharges.h"
#include "medication/fdoctororder.h"

#include <QDateTime>

#include <memory>

namespace kelvor::test {

// One workstation's editor with its orders page, diagnoses, ICD browser and
// charges view, on its own connection; dialogs answered by script and the
// workstation's clock fixed.
struct MedicationStation {
    MedicationStation(const TestDb& db, int userid, const QString& username)
        : dm(db.openModule())
        , editor(dm->db_1, dm->serverTime, dm->userData, dm->summaryData, dm->medicineData,
                 dm->orderData, session, dialogs, [] { return QStringLiteral("10.0.0.7"); })
        , orderWindow(dm->db_1, dm->serverTime, dm->userData, dm->orderData, session, dialogs,
                      editor.summaryState())
        , orders(dm->serverTime, dm->userData, dm->orderData, session, dialogs, orderWindow,
                 editor.summaryState(), [this] { return workstationNow; })
        , browser(dm->diagnosisData)
        , diagnoses(dm->serverTime, dm->diagnosisData, session, dialogs, browser)
        , charges(dm->medicineData, dialogs) {
        session.loggedIn = true;
        session.userid = userid;
        session.username = username;
        editor.setView(&view);
        editor.setDoctorsOrders(&orders);
        editor.setDiagnoses(&diagnoses);
    }

    // Opens the stay in the editor, as a double-click on the list does.
    bool open(int stayId) {
        Stay stay;
        stay.id = stayId;
        return editor.openStay(stay);
    }

    // The workstation's date and time; a minute that the server's clock is
    // never at, so a stamp shows where it came from.
    QDateTime workstationNow = QDateTime(QDate(2020, 1, 2), QTime(10, 31, 17));
    std::unique_ptr<ProgramData> dm;
    Session session;
    ScriptedDialogs dialogs;
    RecordingView view;
    Tf_RFA editor;
    Tf_DoctorOrder orderWindow;
    DoctorsOrders orders;
    Tf_brwICD browser;
    Diagnoses diagnoses;
    Tf_Charges charges;
};

// Users of the demo database.
struct DemoLogin {
    int id;
    const char* name;
};
inline constexpr DemoLogin admin{1, "SANTOS, MARIA CLARA"};
inline constexpr DemoLogin drReyes{2, "REYES, JOSE MIGUEL S., MD"};
inline constexpr DemoLogin drCruz{3, "CRUZ, ANNA LIZA T., MD"};
inline constexpr DemoLogin nurseAna{5, "DIZON, ANA MARIE R., RN"}; // PFID null
inline constexpr DemoLogin nurseBong{6, "GARCIA, BONG C., RN"};    // PFID 0

inline std::unique_ptr<MedicationStation> station(const TestDb& db, const DemoLogin& user) {
    return std::make_unique<MedicationStation>(db, user.id, QString::fromUtf8(user.name));
}

// A live stay that has no summary and no orders yet: opening it creates a
// draft.
inline int stayWithoutSummary(TestDb& db) {
    return db
        .scalar(QStringLiteral(
            "SELECT FIRST 1 H.ID FROM HIS_HOSPITALRECORD H WHERE H.CANCELLED = 'N' "
            "AND NOT EXISTS (SELECT 1 FROM HIS_PHICCF4 C WHERE C.HOSPITALRECORDID = H.ID) "
            "AND NOT EXISTS (SELECT 1 FROM HIS_DOCTORSORDER O WHERE O.HOSPITALRECNO = H.ID) "
            "AND NOT EXISTS (SELECT 1 FROM HIS_ICDRECORD I WHERE I.HOSPITALRECORDID = H.ID) "
            "ORDER BY H.ID"))
        .toInt();
}

// A live stay whose one summary is posted and held by nobody.
inline int postedStay(TestDb& db) {
    return db
        .scalar(QStringLiteral(
            "SELECT FIRST 1 C.HOSPITALRECORDID FROM HIS_PHICCF4 C "
            "JOIN HIS_HOSPITALRECORD H ON H.ID = C.HOSPITALRECORDID AND H.CANCELLED = 'N' "
            "WHERE C.CF4POSTED = 'Y' AND C.RECORDHOLDERID IS NULL "
            "AND (SELECT COUNT(*) FROM HIS_PHICCF4 D WHERE D.HOSPITALRECORDID = "
            "C.HOSPITALRECORDID) = 1 "
            "AND EXISTS (SELECT 1 FROM HIS_DOCTORSORDER O WHERE O.HOSPITALRECNO = "
            "C.HOSPITALRECORDID AND O.CANCELLED = 'N') "
            "ORDER BY C.HOSPITALRECORDID"))
        .toInt();
}

} // namespace kelvor::test
