#pragma once

#include <QDate>
#include <QObject>
#include <QString>

#include <functional>

namespace kelvor {

class Connection;
class Dataset;
class Dialogs;
class SummaryState;
class Connection;
struct ServerTime;
struct UserData;
struct OrderData;
struct Session;

// The doctor's order window (Tf_DoctorOrder, ModalWindow::DoctorOrder),
// working on the current row of qry_DocOrder, which the caller has put into
// editing or appended. The window shows the fields below, writes what the
// user changes through the setters (never into the row directly) and
// re-reads everything after changed():
//
// - "DATE ORDERED": orderDate() / setOrderDate();
// - "REQUESTED BY": a list over requestingPhysicians() (DRNAME shown in
//   capitals, PHYSICIANSLISTID stored): requestedBy() / setRequestedBy();
// - "VALIDATE": validated() / setValidated(), beside the validation date
//   validationDate() / setValidationDate();
// - "ORDER TYPE": orderTypeName(), always disabled;
// - "DOCTORS ORDER :": orderText() / setOrderText(), typed in capitals,
//   outlined in red while orderTextMissing(); the special characters are
//   refused as in every text field (textguards), and setOrderText() drops
//   any that come in all the same;
// - "&Save", enabled by saveEnabled(), calls save() and closes the window
//   (accepted) when it returns true; "&Cancel" (rejected).
//
// Every input but "&Cancel" is disabled and the text read-only while
// readOnly(): the summary is posted.
class Tf_DoctorOrder : public QObject {
    Q_OBJECT
public:
    // `summary` says whether the open summary is posted.
    Tf_DoctorOrder(Connection& db, const ServerTime& serverTime, UserData& userData,
                   OrderData& orderData, const Session& session, Dialogs& dialogs,
                   const SummaryState& summary);

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption) { m_caption = caption; }

    // The window opens: the order types are listed afresh and the inputs
    // follow the summary's posting.
    void formShow();

    bool readOnly() const;
    // "&Save" is enabled exactly when the summary is not posted, the order
    // text is not blank, a requesting physician is chosen and both dates are
    // set.
    bool saveEnabled() const;
    bool orderTextMissing() const;

    // "&Save": stores the order while the window is still open, through what
    // the page gave setStore() for this showing; true when it is stored and
    // the window may close. False when saving is not allowed, or when the
    // database refused the write: the refusal is shown and everything typed
    // stays in the window, to be saved again.
    bool save();
    void setStore(std::function<void()> store) { m_store = std::move(store); }

    QString orderText() const;
    void setOrderText(const QString& text);
    QDate orderDate() const;
    // A date the user sets is stored without a time of day.
    void setOrderDate(const QDate& date);
    QDate validationDate() const;
    void setValidationDate(const QDate& date);
    int requestedBy() const;
    void setRequestedBy(int physicianId);
    const Dataset& requestingPhysicians() const;
    bool validated() const;
    // Ticking VALIDATE is a physician's right: a user without a physician
    // record is told so and the order stays not validated. A physician's
    // tick stamps the validation date with the server's time.
    void setValidated(bool ticked);
    QString orderTypeName() const;

    // The order text without double quotes, ampersands, apostrophes and
    // less-than signs.
    static QString withoutRefusedCharacters(const QString& text);

    // The connection the order is written through: the window refuses what
    // its character set cannot store.
    const Connection& database() const;

    // Whether the logged-in user has a physician record (USERADMIN.PFID),
    // read from the user's own row.
    bool userIsPhysician() const;

signals:
    void changed();

private:
    Dataset& order() const;
    void write(const QString& column, const QVariant& value);

    Connection& m_db;
    const ServerTime& m_serverTime;
    UserData& m_userData;
    OrderData& m_orderData;
    const Session& m_session;
    Dialogs& m_dialogs;
    const SummaryState& m_summary;
    QString m_caption;
    std::function<void()> m_store;
};

} // namespace kelvor
