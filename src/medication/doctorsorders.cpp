#include "medication/doctorsorders.h"

#include "base/datetext.h"
#include "base/dialogs.h"
#include "base/literal.h"
#include "data/servertime.h"
#include "medication/fdoctororder.h"
#include "medication/medicationdata.h"
#include "medication/summarystate.h"
#include "users/session.h"
#include "users/userdata.h"

#include <QScopeGuard>

namespace kelvor {

namespace {

// The NAME of the row of `list` whose ID is `id`, without moving its cursor.
QString nameOf(const Dataset& list, const QVariant& id) {
    if (!list.isOpen() || id.isNull())
        return {};
    const int idColumn = list.fieldIndex(s("ID"));
    const int nameColumn = list.fieldIndex(s("NAME"));
    if (idColumn < 0 || nameColumn < 0)
        return {};
    const int wanted = id.toInt();
    for (int row = 0; row < list.recordCount(); ++row) {
        const QVariant value = list.valueAt(row, idColumn);
        if (!value.isNull() && value.toInt() == wanted)
            return list.valueAt(row, nameColumn).toString();
    }
    return {};
}

} // namespace

DoctorsOrders::DoctorsOrders(const ServerTime& serverTime, UserData& userData, OrderData& orderData,
                             const Session& session, Dialogs& dialogs, Tf_DoctorOrder& window,
                             const SummaryState& summary, Clock clock)
    : m_serverTime(serverTime)
    , m_userData(userData)
    , m_orderData(orderData)
    , m_session(session)
    , m_dialogs(dialogs)
    , m_window(window)
    , m_summary(summary)
    , m_clock(std::move(clock)) {
    // The printed course in the ward shows each order's date as ORDEREDON.
    m_orderData.brw_DocOrder.setRowHandler([](Dataset& orders) {
        const QVariant ordered = orders.value(s("DATEORDERED"));
        orders.setValue(s("ORDEREDON"), datetext::date(ordered));
    });
}

Dataset& DoctorsOrders::orders() const {
    return m_orderData.qry_DocOrder;
}

void DoctorsOrders::load(int stayId) {
    m_stayId = stayId;
    m_orderData.qry_DocOrder.reopenWhere(s("where CANCELLED = 'N' and HOSPITALRECNO = ?"),
                                         {stayId});
    m_userData.brw_user1.reopenWhere(s("where ID = ?"), {m_session.userid});
    // The physicians that name "ORDERED BY", as the editor's opening reads them.
    if (!m_orderData.brw_DR.isOpen())
        m_orderData.brw_DR.reopenWhere(s("WHERE CANCELLED = 'N'"), {});
    emit changed();
}

void DoctorsOrders::addLoadPreparations(Preparations& steps) {
    Dataset& orders = m_orderData.qry_DocOrder;
    Dataset& users = m_userData.brw_user1;
    steps.push_back(
        [&orders] { orders.prepareWhere(s("where CANCELLED = 'N' and HOSPITALRECNO = ?")); });
    steps.push_back([&users] { users.prepareWhere(s("where ID = ?")); });
}

bool DoctorsOrders::addEnabled() const {
    return !m_summary.posted();
}

void DoctorsOrders::updatePage() {
    emit changed();
}

void DoctorsOrders::openRequestingPhysicians() {
    m_orderData.brw_PFList.reopenWhere(s("where HOSPITALRECORDID = ?"), {m_stayId});
}

void DoctorsOrders::addOrder() {
    // A posted summary's orders are not changed, whatever the page shows.
    if (!addEnabled())
        return;
    openRequestingPhysicians();
    Dataset& order = orders();
    order.append();
    const bool physician = m_window.userIsPhysician();
    order.setValue(s("ORDERTYPE"), physician ? s("D") : s("P"));
    order.setValue(s("VALIDATE"), physician ? s("N") : s("Y"));
    const QDateTime now = m_clock();
    order.setValue(s("DATEORDERED"), now);
    order.setValue(s("ORDERVALIDATEDDATETIME"), now);
    order.setValue(s("STATUS"), s("SAVED"));
    order.setValue(s("EXCLUDE"), s("N"));
    runWindow(s("New Doctors Order"), true);
}

void DoctorsOrders::editOrder() {
    openRequestingPhysicians();
    Dataset& order = orders();
    if (!order.isOpen() || order.isEmpty())
        return;
    order.edit();
    runWindow(s("Update Doctors Order"), false);
}

// Shows the order window on the row being added or changed; its "&Save"
// stores the row while the window is open. However the window closes, a row
// it did not store is abandoned, a refused one included.
void DoctorsOrders::runWindow(const QString& caption, bool created) {
    Dataset& order = orders();
    const QString validateBefore = order.asString(s("VALIDATE"));
    bool stored = false;
    m_window.setCaption(caption);
    m_window.setStore([&] {
        store(created, validateBefore);
        stored = true;
    });
    const auto forget = qScopeGuard([this] { m_window.setStore({}); });
    m_window.formShow();
    m_dialogs.execModal(ModalWindow::DoctorOrder);
    if (!stored) {
        if (order.isOpen())
            order.revertRow();
        emit changed();
    }
}

// Writes the order with who stored it; whoever stores a validated order
// becomes its validator. A refused write leaves the row pending and in
// editing with everything typed, for the window's next "&Save".
void DoctorsOrders::store(bool created, const QString& validateBefore) {
    Dataset& order = orders();
    // Validating is a physician's right: a validation that did not come
    // from a physician's tick is not stored.
    if (order.asString(s("VALIDATE")) == s("Y") && validateBefore != s("Y") &&
        !m_window.userIsPhysician())
        order.setValue(s("VALIDATE"), s("N"));
    const QVariant user = m_session.userid;
    const QDateTime now = m_serverTime.serverTime();
    if (created) {
        order.setValue(s("HOSPITALRECNO"), m_stayId);
        order.setValue(s("CREATEDBY"), user);
        order.setValue(s("CANCELLED"), s("N"));
        order.setValue(s("CREATEDDATETIME"), now);
    } else {
        order.setValue(s("UPDATEDBY"), user);
        order.setValue(s("UPDATEDDATETIME"), now);
    }
    if (order.asString(s("VALIDATE")) == s("Y"))
        order.setValue(s("ORDERVALIDATEBY"), user);
    const QVariant id = order.value(s("ID"));
    order.post();
    try {
        order.applyUpdates();
    } catch (const DbError&) {
        order.edit();
        throw;
    }
    reloadAt(id);
}

void DoctorsOrders::reloadAt(const QVariant& orderId) {
    load(m_stayId);
    orders().locate(s("ID"), orderId);
    emit changed();
}

QString DoctorsOrders::physicianName(const QVariant& physicianId) const {
    return nameOf(m_orderData.brw_DR, physicianId);
}

QString DoctorsOrders::creatorName(const QVariant& userId) const {
    return nameOf(m_userData.brw_user1, userId);
}

QString DoctorsOrders::footerText() const {
    const Dataset& list = orders();
    return s("Number of Patients: %1").arg(list.isOpen() ? list.recordCount() : 0);
}

} // namespace kelvor
