#pragma once

#include "documents/companiondocument.h"

#include <QStringList>

namespace kelvor {

class Connection;
struct ServerTime;
struct SummaryData;
struct DocumentData;
// The CF3 maternity care record (HIS_PHICCF3, qry_CF3). Its side-panel
// button always copies: the LMP (when the summary has one) and the six
// numbers of the obstetric history, empty ones included. The temperature of
// each prenatal visit is held in the hospital's table's width; the page
// limits the input to it.
class Cf3Record : public CompanionDocument {
public:
    Cf3Record(Connection& db, const ServerTime& serverTime, SummaryData& summaryData,
              DocumentData& documentData, const Session& session);

    // A row started for a stay whose summary the opening created: the
    // orientation to the benefits reads "N" until answered.
    void markNewStay();

    // Every column the button may copy: the LMP and the six numbers.
    static QStringList copiedColumns();
    // Those the next press copies from the open summary, replacing whatever
    // the CF3 holds: the six numbers always, the LMP when the summary has
    // one. The CF3's page shows them as the summary's and takes no typing
    // there; an LMP the summary lacks is the CF3's own.
    QStringList columnsFromSummary() const;
    // What the page says of them: that they are edited on the CF4's first
    // page, and whether an LMP typed on the CF3 is kept.
    QString fromSummaryHint() const;

protected:
    void copyFromSummary() override;
};

} // namespace kelvor
