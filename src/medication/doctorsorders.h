#pragma once

#include "data/preparations.h"

#include "base/clock.h"

#include <QObject>
#include <QString>
#include <QVariant>

namespace kelvor {

class Dataset;
class Dialogs;
class SummaryState;
struct ServerTime;
struct UserData;
struct OrderData;
class Tf_DoctorOrder;
struct Session;

// The editor's "Doctors Order" page: the stay's live orders (qry_DocOrder)
// and adding, changing and validating them through the order window.
//
// The page shows orders() in a grid that edits nothing: "DATE"
// (DATEORDERED), "DOCTORS ORDER", "ORDERED BY" (physicianName() of
// ORDERREQUESTEDBY), "CREATED BY" (creatorName() of CREATEDBY) and
// "VALIDATED" (an icon for "Y", another for anything else), with
// footerText() below. "&Add Doctors Order" runs addOrder() while
// addEnabled(); "&Edit Doctors Order" and a double-click run editOrder() on
// the current row. The page re-reads everything after changed().
class DoctorsOrders : public QObject {
    Q_OBJECT
public:
    // `summary` says whether the open summary is posted. `clock` gives the
    // workstation's date and time, which a new order offers as its order and
    // validation dates (the user may change them).
    DoctorsOrders(const ServerTime& serverTime, UserData& userData, OrderData& orderData,
                  const Session& session, Dialogs& dialogs, Tf_DoctorOrder& window,
                  const SummaryState& summary, Clock clock);

    // Reads the stay's live orders; the stay stays the one that adding and
    // changing work on. Also reads the logged-in user's own row, which names
    // the "CREATED BY" column and says whether the user is a physician.
    void load(int stayId);
    // Adds to `steps` the preparing of what load() runs.
    void addLoadPreparations(Preparations& steps);
    int stayId() const { return m_stayId; }

    Dataset& orders() const;
    // "&Add Doctors Order" is enabled while the summary is not posted.
    bool addEnabled() const;
    // The page is shown again (or the summary was posted): re-read the state.
    void updatePage();

    // "&Add Doctors Order": a non-physician's order is a validated phone
    // order, a physician's a doctor's order not yet validated. Stored by the
    // window's "&Save" while it is open (a refusal keeps the window open
    // with everything typed); the new order becomes the current row.
    void addOrder();
    // "&Edit Doctors Order" on the current order; nothing without orders.
    void editOrder();

    QString physicianName(const QVariant& physicianId) const;
    QString creatorName(const QVariant& userId) const;
    QString footerText() const;

signals:
    void changed();

private:
    void openRequestingPhysicians();
    void runWindow(const QString& caption, bool created);
    void store(bool created, const QString& validateBefore);
    void reloadAt(const QVariant& orderId);

    const ServerTime& m_serverTime;
    UserData& m_userData;
    OrderData& m_orderData;
    const Session& m_session;
    Dialogs& m_dialogs;
    Tf_DoctorOrder& m_window;
    const SummaryState& m_summary;
    Clock m_clock;
    int m_stayId = 0;
};

} // namespace kelvor
