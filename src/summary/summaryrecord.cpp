/*
 * Turns the values of a summary's row into what its checks, texts and printout need. isChecked and
 * isBlank decide how a value reads, and checkMark turns a checked value into the printout's tick.
 * The history text is built from 24 flags that the Dataset overload reads from the row's checklist
 * columns. fillPrintCopy uses the same tests to rebuild tb_RFA's single row from the summary's
 * current row.
 */
#include "summary/summaryrecord.h"

#include "data/dataset.h"
#include "data/text.h"
#include "summary/checklist.h"

namespace kelvor {

bool isChecked(const QVariant& value) {
    // The test is case-sensitive, so "y" and " Y" read as unchecked.
    return !value.isNull() && value.toString() == QLatin1String("Y");
}

bool isBlank(const QVariant& value) {
    // trimmed() removes tabs and line breaks as well as spaces, so a memo holding only new lines
    // counts as blank.
    return value.isNull() || value.toString().trimmed().isEmpty();
}

QString checkMark(const QVariant& value) {
    return isChecked(value) ? QStringLiteral("P") : QString();
}

QString obgynNotApplicableMark(const QVariant& obApplicable) {
    // The value is passed through with no inversion: OBAPPLICABLE "Y" gives "P", a ticked "not
    // applicable" box.
    return checkMark(obApplicable);
}

QString pastMedicalHistoryText(const std::array<bool, 24>& items, bool others,
                               const QString& othersText) {
    QString text;
    // For example, with only items 0 and 2 set and `others` false, the text is caption 0, "; ",
    // caption 2, "; ", ending in the separator. When `others` is set with an empty text, the text
    // also ends in "; ".
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i])
            text += checklist::PastMedCaption[i] + QLatin1String("; ");
    }
    if (others)
        text += trimBlanks(othersText);
    return text;
}

QString pastMedicalHistoryText(const Dataset& summary) {
    std::array<bool, 24> items{};
    for (size_t i = 0; i < items.size(); ++i)
        items[i] = isChecked(summary.value(checklist::PastMed[i]));
    return pastMedicalHistoryText(items, isChecked(summary.value(QStringLiteral("PMH_OTHERS"))),
                                  summary.asString(QStringLiteral("PMH_OTHERSTEXT")));
}

QVariant storedPertinentMedHistory(const QString& text) {
    // An empty text is stored as null rather than "".
    if (text.isEmpty())
        return QVariant();
    // For example, a 300-character text keeps its first 255 characters.
    return text.left(pertinentMedHistoryWidth);
}

void fillPrintCopy(const Dataset& summary, Dataset& printCopy) {
    // The copy is opened, emptied and given one fresh row in this order, so it never holds an
    // earlier print's row.
    printCopy.open();
    printCopy.emptyTable();
    printCopy.append();

    // Only "Y" becomes a tick; every other value leaves the copy's column null.
    QStringList checkBoxes;
    for (const QLatin1String& column : checklist::ROS)
        checkBoxes << QString(column);
    checkBoxes << checklist::peCheckBoxColumns();
    for (const QString& column : checkBoxes) {
        const QVariant value = summary.value(column);
        if (isChecked(value))
            printCopy.setValue(column, checkMark(value));
    }

    // The copy's others texts are narrower than the summary's: a longer text
    // is cut to what the printout's box holds rather than failing the print.
    const QStringList texts = {
        QStringLiteral("PAIN_SITE"),
        QStringLiteral("PERTINENT_OTHERS_STATE"),
        QStringLiteral("GENALTEREDSENSORIUMTXT"),
        QStringLiteral("VITALHR"),
        QStringLiteral("VITALRR"),
        QStringLiteral("VITALTEMP"),
        QStringLiteral("HEENOTH"),
        QStringLiteral("CHESOTHERS"),
        QStringLiteral("CVSOTHERS"),
        QStringLiteral("ABDOTHERS"),
        QStringLiteral("GUOTHERS"),
        QStringLiteral("SKINOTHERS"),
        QStringLiteral("NEUROOTHERS"),
    };
    for (const QString& column : texts) {
        const QVariant value = summary.value(column);
        // The width comes from the copy's declared field. A width of 0 or less leaves the text
        // whole, and a null value stays null.
        const int width = printCopy.fields().at(printCopy.fieldIndex(column)).size;
        printCopy.setValue(column,
                           value.isNull() || width <= 0 ? value : value.toString().left(width));
    }

    // An empty side of the blood pressure leaves an empty side: "120/".
    printCopy.setValue(QStringLiteral("VITALBP"), summary.asString(QStringLiteral("SYSTOLIC")) +
                                                      QLatin1Char('/') +
                                                      summary.asString(QStringLiteral("DIALOTIC")));

    // The summary holds them at single precision; going through their text
    // keeps 65.3 from printing as 65.30000305.
    for (const QString& column : {QStringLiteral("HEIGHT"), QStringLiteral("WEIGHT")}) {
        // A null height or weight leaves the copy's column as the fresh row has it.
        if (!summary.isNull(column))
            printCopy.setValue(column, summary.asString(column).toDouble());
    }

    // Posting stores the single row that the printout reads.
    printCopy.post();
}

} // namespace kelvor
