/*
 * Fills the one-row print table tb_CF3 from the open CF3 record qry_CF3 on each call. The table is
 * closed if open, reopened and given one appended row; every field is then set from the record
 * through flagged() and valueOf(), which treat a closed or empty record as holding nothing. The
 * row is posted at the end, so a record that is not open leaves a posted row of empty fields.
 */
#include "documents/cf3printout.h"

#include "base/datetext.h"
#include "base/literal.h"
#include "data/calcfields.h"
#include "documents/documentdata.h"

#include <QLocale>

namespace kelvor {

namespace {

// A tick prints as "P"; an unticked flag prints as an empty string, not as a blank mark.
QString mark(bool ticked) {
    return ticked ? s("P") : QString();
}

// The flag as stored, exactly: "y" is not "Y".
bool flagged(const Dataset& record, const QString& column) {
    return record.isOpen() && !record.isEmpty() && record.value(column).toString() == s("Y");
}

// A null QVariant stands for "nothing to print", whether the record has no row or the column is
// null.
QVariant valueOf(const Dataset& record, const QString& column) {
    if (!record.isOpen() || record.isEmpty())
        return {};
    return record.value(column);
}

} // namespace

void cf3(DocumentData& documentData) {
    const Dataset& record = documentData.qry_CF3;
    Dataset& print = documentData.tb_CF3;
    // Reopening starts the table over, so a second call does not leave the previous row behind.
    if (print.isOpen())
        print.close();
    print.open();
    print.append();
    const auto setText = [&print](const QString& field, const QString& text) {
        print.setValue(field, text);
    };
    // Nine obstetric flags, OB_A to OB_I, each copied under the same column name.
    for (char letter = 'A'; letter <= 'I'; ++letter) {
        const QString name = s("OB_") + QLatin1Char(letter);
        setText(name, mark(flagged(record, name)));
    }
    // The eleven risk flags are read from MEDRISK_A to MEDRISK_K but printed into MED_A to MED_K.
    for (char letter = 'A'; letter <= 'K'; ++letter)
        setText(s("MED_") + QLatin1Char(letter),
                mark(flagged(record, s("MEDRISK_") + QLatin1Char(letter))));

    const auto cf3DateDigitsOf = [&](const char* column, const char* prefix) {
        const QVariant value = valueOf(record, s(column));
        // A missing date leaves all eight of its digit fields unset.
        if (value.isNull())
            return;
        const QString date = datetext::date(value.toDateTime());
        // Positions 2 and 5 are skipped as separators, so this relies on a ten-character text with
        // two-digit month and day; for "03/07/2024", M1 is "0", M2 "3", D1 "0", D2 "7" and Y1 to
        // Y4 "2", "0", "2", "4".
        const int characters[] = {0, 1, 3, 4, 6, 7, 8, 9};
        for (int i = 0; i < 8; ++i)
            setText(QLatin1String(prefix) + QLatin1String(cf3DateDigits[i]),
                    date.mid(characters[i], 1));
    };
    cf3DateDigitsOf("IPC", "IPC");
    cf3DateDigitsOf("CLIN_C_LMP", "LMP");
    cf3DateDigitsOf("EXPDATEOFDEL", "EDOD");
    cf3DateDigitsOf("DELIVERYDATE", "DATEDEL");
    const QVariant delivered = valueOf(record, s("DELIVERYTIME"));
    if (!delivered.isNull()) {
        const QDateTime at = delivered.toDateTime();
        // Hours 0 to 11 go to the AM field and 12 to 23 to the PM field, so 12:30 prints as PM.
        setText(at.time().hour() < 12 ? s("DATEDELTIMEAM") : s("DATEDELTIMEPM"),
                datetext::time(at));
    }
    cf3DateDigitsOf("FOLLOWUPCONS", "SCHED");

    const QLocale c = QLocale::c();
    // Only visits 2 to 12 are laid out; the C locale keeps the digits independent of the user's
    // locale, and "yy" gives 2025 as "25".
    for (int visit = 2; visit <= 12; ++visit) {
        const QVariant value = valueOf(record, s("DOV_%1").arg(visit));
        if (value.isNull())
            continue;
        const QDate date = value.toDateTime().date();
        const QString prefix = s("DOV%1").arg(visit);
        setText(prefix + s("M"), c.toString(date, s("MM")));
        setText(prefix + s("D"), c.toString(date, s("dd")));
        setText(prefix + s("Y"), c.toString(date, s("yy")));
    }

    setText(s("VITAL_A"), mark(flagged(record, s("CLIN_A"))));
    setText(s("VITAL_B"), mark(flagged(record, s("CLIN_B"))));
    // An orientation not answered ticks "no".
    const bool oriented = flagged(record, s("DEVORIENTATION"));
    setText(oriented ? s("ORIENT_YES") : s("ORIENT_NO"), s("P"));

    const struct {
        const char* field;
        const char* column;
    } done[] = {{"PERINEAL", "PERINEALWOUNDCARE_DONE"}, {"SIGNS", "SIGNSOFPOSTPARTUM_DONE"},
                {"BREASTFEED", "BREASTFEEDING_DONE"},   {"FAMPLANNING", "FAMPLANNING_DONE"},
                {"PROVIDED", "PROVFAMPLANNING_DONE"},   {"REFERRED", "REFERREDTOPHYSICIAN_DONE"},
                {"SCHEDULE", "SCHEDOFFOLLOWUP_DONE"}};
    for (const auto& flag : done)
        setText(s(flag.field), mark(flagged(record, s(flag.column))));
    // Posting commits the single row that the print reads.
    print.post();
}

} // namespace kelvor
