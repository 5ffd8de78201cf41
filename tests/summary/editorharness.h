#pragma once

#include "app/programdata.h"
#include "scripteddialogs.h"
#include "summary/frfa.h"
#include "summary/funpostremarks.h"
#include "testdb.h"
#include "users/session.h"

#include <memory>

namespace kelvor::test {

// Records what the editor asked of its window. A titled warning joins the
// dialogs' record (so its order among the other messages shows) and its
// title is kept beside it.
struct RecordingView : SummaryEditorView {
    void showEditor() override {
        ++shows;
        visible = true;
    }
    void hideEditor() override { visible = false; }
    int shows = 0;
    bool visible = false;
};

// One workstation's editor without the rest of the program: its own data
// module (connection), a session, dialogs answered by script.
struct EditorStation {
    EditorStation(const TestDb& db, int userid, const QString& username,
                  const QString& address = QStringLiteral("10.0.0.1"))
        : dm(db.openModule())
        , editor(dm->db_1, dm->serverTime, dm->userData, dm->summaryData, dm->medicineData,
                 dm->orderData, session, dialogs, [address] { return address; })
        , unpostRemarks(dm->db_1, session, dialogs, editor) {
        session.loggedIn = true;
        session.userid = userid;
        session.username = username;
        editor.setView(&view);
    }

    bool open(int stayId, const QDateTime& discharged = QDateTime()) {
        Stay stay;
        stay.id = stayId;
        stay.discharged = discharged;
        return editor.openStay(stay);
    }

    std::unique_ptr<ProgramData> dm;
    Session session;
    ScriptedDialogs dialogs;
    RecordingView view;
    Tf_RFA editor;
    Tf_UnpostRemarks unpostRemarks;
};

} // namespace kelvor::test
