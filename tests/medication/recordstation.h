#pragma once

#include "app/programdata.h"
#include "base/literal.h"
#include "medication/medicinerecord.h"
#include "pharmacydata.h"
#include "scripteddialogs.h"
#include "summary/summaryrowstate.h"
#include "testdb.h"
#include "users/session.h"

#include <memory>

namespace kelvor::test {

// What the logic showed of the progress window.
struct RecordingProgress : Tf_Progress {
    void showProgress(const QString& caption, int maximum) override {
        captions << caption;
        maxima << maximum;
        visible = true;
    }
    void setProgress(int position, const QString& label) override {
        last = position;
        labels << label;
    }
    void closeProgress() override { visible = false; }
    QStringList captions;
    QList<int> maxima;
    QStringList labels;
    int last = 0;
    bool visible = false;
};

// A stay far above the demo's, charged only by the test's own data.
constexpr int stay = 990001;

// One workstation's medicine record without the editor.
struct Station {
    explicit Station(TestDb& db)
        : dm(db.openModule())
        , summary(dm->summaryData.qry_RFA)
        , record(dm->db_1, dm->serverTime, dm->medicineData, session, dialogs, summary) {
        session.loggedIn = true;
        session.userid = 7;
        session.username = s("REYES, JOSE MIGUEL S., MD");
        record.setProgress(&progress);
        record.load(stay);
    }
    Dataset& drugs() { return dm->medicineData.tb_Drugs; }
    // The line of tb_Drugs with this generic name, made current; false when
    // there is none.
    bool line(const QString& generic) { return drugs().locate(s("GENERICDESCRIPTION"), generic); }
    void edit(const char* column, const QVariant& value) {
        drugs().edit();
        drugs().setValue(s(column), value);
        drugs().post();
    }
    std::unique_ptr<ProgramData> dm;
    Session session;
    ScriptedDialogs dialogs;
    RecordingProgress progress;
    // No summary is open: the record is editable.
    SummaryRowState summary;
    MedicineRecord record;
};

inline int storedLines(TestDb& db, int forStay = stay) {
    return db
        .scalar(s("SELECT COUNT(*) FROM HIS_PHICDRUGS WHERE HOSPID = ? AND (CANCELLED = 'N' OR "
                  "CANCELLED IS NULL)"),
                {forStay})
        .toInt();
}

} // namespace kelvor::test
