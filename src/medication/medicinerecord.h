#pragma once

#include "data/preparations.h"

#include "medication/ffreq.h"
#include "medication/froute.h"
#include "medication/summarystate.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace kelvor {

class Dataset;
class DbError;
class Dialogs;
class Connection;
struct ServerTime;
struct MedicineData;
class Tf_Meds;
class Tf_Charges;
class Tf_Progress;
struct Session;

// Whether a store of the medicine record tells the user what it stored.
enum class StoreMessages { Hidden, Shown };

// The stay's medicine record (the "Drugs and Medicine" page): tb_Drugs,
// loaded from HIS_PHICDRUGS, merged with the pharmacy's charges, completed by
// the physician and stored back.
//
// The page binds its grid to tb_Drugs (GENERICDESCRIPTION, QTY, DOSAGE,
// FREQ, ROUTE, TOTALCOST; the footer sums TOTAL). The frequency and route
// drop-downs list NAME of brw_Frequency and brw_Route and write only
// the text. The no-medicine boxes bind to OPD, NB and WB of qry_RFA and
// call noMedicines() after the click has written the box, which reads and
// clears them through the SummaryState it was given. Everything is
// editable exactly when editable() says so (a posted summary is read-only).
//
// The merge with the pharmacy's charges is in medication/medicinemerge.h,
// the texts of a line and of the grid in medication/medicinetexts.h.
class MedicineRecord : public QObject {
    Q_OBJECT
public:
    // `summary` is the open summary: whether it is posted, and its
    // no-medicine categories.
    MedicineRecord(Connection& db, const ServerTime& serverTime, MedicineData& medicineData,
                   const Session& session, Dialogs& dialogs, SummaryState& summary);
    ~MedicineRecord() override;

    // The window that long loops show; none until the window sets it.
    void setProgress(Tf_Progress* progress) { m_progress = progress; }
    // The charges view that a line's double-click opens.
    void setCharges(Tf_Charges* charges) { m_charges = charges; }

    // The stay whose record this is (HIS_HOSPITALRECORD.ID); loads it.
    void load(int stayId);
    // Adds to `steps` the preparing of what load() runs.
    void addLoadPreparations(Preparations& steps);
    int stayId() const { return m_stayId; }

    // Empties tb_Drugs and fills it with the stay's live stored lines.
    void viewDrugs();
    // "&Generate Medicine Record": merges the stay's pharmacy sales, less
    // their returns, into tb_Drugs. Stores nothing; never removes a line.
    void generate();
    // Stores the storable lines in one write and reloads; with
    // StoreMessages::Shown it says what it stored or why it stored nothing
    // (the CF4's "&Save"), with Hidden it stores silently (the editor's close
    // and the posting). A refusal stores nothing, leaves tb_Drugs as it was
    // and throws a DbError naming the line.
    void update(StoreMessages messages);
    // The page's own "&Save Medicine Record": the same store, with the
    // messages as the editor last left them (pageMessages()).
    void update();
    // Whether the page's own button shows the store's messages: hidden when
    // the program starts, shown once the editor has closed a stay, hidden
    // again after the editor's "&Save".
    StoreMessages pageMessages() const { return m_pageMessages; }
    void setPageMessages(StoreMessages messages) { m_pageMessages = messages; }

    // The same store as part of a larger write (the editor's save):
    // stageStore() puts the lines into qry_Drugs as pending rows (false:
    // nothing to store, the record is empty; a DbError naming the line that
    // holds a character the database cannot store); the caller applies qry_Drugs
    // together with its own datasets, then calls finishStore() after the
    // commit or abandonStore() after a refusal.
    bool stageStore(StoreMessages messages);
    void finishStore(StoreMessages messages);
    void abandonStore();
    // The database's refusal, naming the line of the record it concerns.
    QString describeRefusal(const DbError& error) const;

    // Context menu "Delete": removes line `row` of tb_Drugs; a stored line
    // is marked cancelled in the database at once.
    void deleteRow(int row);
    // A double-click or "Charges" on line `row`: the pharmacy's sales and
    // returns of its item on the stay (nothing for a line entered by hand).
    void showCharges(int row);
    // A click on "OPD/Hemodialysis", "Newborn Package" or "Well-baby".
    void noMedicines();
    // "Add Medicine": the manual entry window.
    void addMedicines();
    // The "+" of the frequency and route columns (and of the manual entry
    // window): a new list entry, set on the line (or the manual row).
    void addFrequency();
    void addRoute();

    // The page is editable while the open summary is not posted.
    bool editable() const;
    // The footer of "TOTAL COST": the sum of TOTAL over the lines.
    double totalCost() const;

    // The datasets the page and its windows show.
    MedicineData& data() const { return m_medicineData; }

    Tf_Freq& frequencyWindow() { return m_freq; }
    Tf_Route& routeWindow() { return m_route; }
    Tf_Meds& medsWindow() { return *m_meds; }

signals:
    // The page's enabled state may have changed.
    void changed();

private:
    struct Staged {
        int line; // 1-based line of tb_Drugs
        QString name;
    };
    void computeRow(Dataset& drugs);
    Tf_Progress& progress() const;
    void setOnLine(const QString& column, const QString& name);

    Connection& m_db;
    const ServerTime& m_serverTime;
    MedicineData& m_medicineData;
    StoreMessages m_pageMessages = StoreMessages::Hidden;
    const Session& m_session;
    Dialogs& m_dialogs;
    SummaryState& m_summary;
    Tf_Progress* m_progress = nullptr;
    Tf_Charges* m_charges = nullptr;
    Tf_Freq m_freq;
    Tf_Route m_route;
    std::unique_ptr<Tf_Meds> m_meds;
    int m_stayId = 0;
    // While a line is being filled its texts are computed once, at post.
    bool m_filling = false;
    // Lines written by the current store, by the ID of their row.
    QHash<qlonglong, Staged> m_staged;
    QStringList m_shortened;
};

// The text columns of the current row of `row` (an editable query) cut to
// the width the table stores; the columns that were cut (shortenedLinesText()
// of medication/medicinetexts.h names them).
QStringList fitToColumns(Dataset& row);

} // namespace kelvor
