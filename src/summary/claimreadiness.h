#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace kelvor {

class Dataset;

// What the insurer checks in an electronic CF4 that the editor's page checks
// let pass: the facts of one summary those rules read.
struct ClaimFacts {
    // A free text the insurer reads, with what the physician calls it
    // ("the chief complaint", "the "Others" text of HEENT").
    struct Text {
        QString what;
        QString text;
    };
    // The chief complaint, the history of present illness and every "Others"
    // text that goes into the file (only those whose box is ticked).
    QList<Text> texts;
    QString heartRate;               // VITALHR, as typed
    QString respiratoryRate;         // VITALRR
    QString temperature;             // VITALTEMP
    QVariant height;                 // HEIGHT, a number or null
    QVariant weight;                 // WEIGHT
    int medicines = 0;               // lines of the medicine record
    bool noMedicineCategory = false; // "OPD/Hemodialysis", "Newborn Package" or "Well-baby"
};

// The facts of the open summary: its row, the stay's record (the chief
// complaint) and the medicine record as the drugs page holds it.
ClaimFacts claimFactsOf(const Dataset& summary, const Dataset& stayRecord,
                        const Dataset& medicines);

// The warnings for a summary the insurer would refuse, each saying what is
// wrong and what to do, in the order of the editor's pages; empty when
// ready.
QStringList claimReadiness(const ClaimFacts& facts);

// The warnings as a list to show, one "- " line each.
QString claimWarningsText(const QStringList& warnings);

// Whether a text says only "none", "N/A", "NA" or "not applicable" (any
// case, with blanks, dots, slashes or other punctuation around or between
// the letters), which the insurer refuses in place of a finding.
bool isRefusedFiller(const QString& text);

// A measured number (height, weight) as the file writes it: at most two
// decimals, without trailing zeros ("160", "60.5"); empty for null.
QString claimNumber(const QVariant& value);

// The widths the insurer accepts.
inline constexpr int temperatureWidth = 4;
inline constexpr int heightWeightWidth = 6;
inline constexpr int rateDigits = 3;

} // namespace kelvor
