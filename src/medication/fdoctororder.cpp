/*
 * Backs the doctor's order window by reading and writing the current row of qry_DocOrder. Every
 * setter goes through write(), which does nothing while the summary is posted. Otherwise write()
 * sets the column and emits changed(), so the window re-reads getters such as saveEnabled().
 * formShow() must fill tb_OrderType before orderTypeName() can name the order's type. save() hands
 * the actual store to the function given to setStore().
 */
#include "medication/fdoctororder.h"

#include "base/dialogs.h"
#include "base/literal.h"
#include "base/textguards.h"
#include "data/connection.h"
#include "data/servertime.h"
#include "data/text.h"
#include "medication/medicationdata.h"
#include "medication/summarystate.h"
#include "users/session.h"
#include "users/userdata.h"

namespace kelvor {

namespace {

QDate dateOf(const Dataset& row, const char* column) {
    // A null column gives an invalid QDate, which keeps saveEnabled() false until the date is set.
    return row.isNull(s(column)) ? QDate() : row.asDateTime(s(column)).date();
}

} // namespace

Tf_DoctorOrder::Tf_DoctorOrder(Connection& db, const ServerTime& serverTime, UserData& userData,
                               OrderData& orderData, const Session& session, Dialogs& dialogs,
                               const SummaryState& summary)
    : m_db(db)
    , m_serverTime(serverTime)
    , m_userData(userData)
    , m_orderData(orderData)
    , m_session(session)
    , m_dialogs(dialogs)
    , m_summary(summary) {}

Dataset& Tf_DoctorOrder::order() const {
    return m_orderData.qry_DocOrder;
}

void Tf_DoctorOrder::formShow() {
    Dataset& types = m_orderData.tb_OrderType;
    if (!types.isOpen())
        types.open();
    // Emptied first, so repeated showings hold each of the two types once.
    types.emptyTable();
    const std::pair<const char*, const char*> rows[] = {{"PHONE ORDER", "P"},
                                                        {"DOCTOR'S ORDER", "D"}};
    for (const auto& [name, type] : rows) {
        types.append();
        types.setValue(s("ORDER"), s(name));
        types.setValue(s("TYPE"), s(type));
        types.post();
    }
    emit changed();
}

bool Tf_DoctorOrder::readOnly() const {
    return m_summary.posted();
}

bool Tf_DoctorOrder::saveEnabled() const {
    if (readOnly())
        return false;
    return !orderTextMissing() && requestedBy() > 0 && orderDate().isValid() &&
           validationDate().isValid();
}

bool Tf_DoctorOrder::save() {
    if (!saveEnabled() || !m_store)
        return false;
    try {
        m_store();
    } catch (const DbError& error) {
        // The changed() after the error lets the window re-read the row, whose values are left as
        // typed.
        m_dialogs.error(s("The doctor's order was not saved.\n\n") + error.message());
        emit changed();
        return false;
    }
    return true;
}

bool Tf_DoctorOrder::orderTextMissing() const {
    return trimBlanks(orderText()).isEmpty();
}

QString Tf_DoctorOrder::orderText() const {
    return order().asString(s("DOCTORSORDER"));
}

void Tf_DoctorOrder::setOrderText(const QString& text) {
    write(s("DOCTORSORDER"), withoutRefusedCharacters(text).toUpper());
}

QDate Tf_DoctorOrder::orderDate() const {
    return dateOf(order(), "DATEORDERED");
}

void Tf_DoctorOrder::setOrderDate(const QDate& date) {
    // startOfDay() stores midnight of the chosen date; an invalid date clears the column to null.
    write(s("DATEORDERED"), date.isValid() ? QVariant(date.startOfDay()) : QVariant());
}

QDate Tf_DoctorOrder::validationDate() const {
    return dateOf(order(), "ORDERVALIDATEDDATETIME");
}

void Tf_DoctorOrder::setValidationDate(const QDate& date) {
    write(s("ORDERVALIDATEDDATETIME"), date.isValid() ? QVariant(date.startOfDay()) : QVariant());
}

int Tf_DoctorOrder::requestedBy() const {
    // A null physician reads as 0, which saveEnabled() treats as none chosen.
    return order().isNull(s("ORDERREQUESTEDBY")) ? 0 : order().asInteger(s("ORDERREQUESTEDBY"));
}

void Tf_DoctorOrder::setRequestedBy(int physicianId) {
    // An id of 0 or below writes null, so requestedBy() reads 0 again.
    write(s("ORDERREQUESTEDBY"), physicianId > 0 ? QVariant(physicianId) : QVariant());
}

const Dataset& Tf_DoctorOrder::requestingPhysicians() const {
    return m_orderData.brw_PFList;
}

bool Tf_DoctorOrder::validated() const {
    return order().asString(s("VALIDATE")) == s("Y");
}

void Tf_DoctorOrder::setValidated(bool ticked) {
    if (readOnly())
        return;
    // Unticking needs no right and leaves the validation date as it is.
    if (!ticked) {
        write(s("VALIDATE"), s("N"));
        return;
    }
    if (!userIsPhysician()) {
        m_dialogs.information(s("Your account is not allowed to validate doctors request."));
        write(s("VALIDATE"), s("N"));
        return;
    }
    // VALIDATE is set without a signal; the write() that follows emits changed() once for both
    // columns.
    const QDateTime now = m_serverTime.serverTime();
    order().setValue(s("VALIDATE"), s("Y"));
    write(s("ORDERVALIDATEDDATETIME"), now);
}

QString Tf_DoctorOrder::orderTypeName() const {
    const Dataset& types = m_orderData.tb_OrderType;
    const QString type = order().asString(s("ORDERTYPE"));
    // Matches the row's ORDERTYPE letter, so "P" gives "PHONE ORDER". An unknown letter, or a list
    // not yet filled by formShow(), gives an empty name.
    for (int row = 0; row < types.recordCount(); ++row)
        if (types.valueAt(row, types.fieldIndex(s("TYPE"))).toString() == type)
            return types.valueAt(row, types.fieldIndex(s("ORDER"))).toString();
    return {};
}

QString Tf_DoctorOrder::withoutRefusedCharacters(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    for (QChar c : text)
        if (!textguards::isSpecialCharacter(c))
            kept += c;
    return kept;
}

const Connection& Tf_DoctorOrder::database() const {
    return m_db;
}

bool Tf_DoctorOrder::userIsPhysician() const {
    // The user's own row, read afresh when it is not the logged-in user's.
    Dataset& user = m_userData.brw_user1;
    // brw_user1 is reread only when it is closed, empty or on another user's row, so repeated
    // ticks by the same user reuse the open row.
    if (!user.isOpen() || user.isEmpty() || user.asInteger(s("ID")) != m_session.userid) {
        user.reopenWhere(s("where ID = ?"), {m_session.userid});
    }
    // A missing row, a null PFID or a PFID of 0 all count as not a physician.
    return !user.isEmpty() && !user.isNull(s("PFID")) && user.asInteger(s("PFID")) > 0;
}

void Tf_DoctorOrder::write(const QString& column, const QVariant& value) {
    if (readOnly())
        return;
    order().setValue(column, value);
    emit changed();
}

} // namespace kelvor
