/*
 * Turns a medicine line's numbers into the grid's texts using a QLocale: writeLineTexts reads the
 * current line of tb_Drugs and writes DQTY, TOTALCOST and DOSAGEDESC with these helpers, all in
 * the default locale at the moment of the call.
 */
#include "medication/medicinetexts.h"

#include "base/literal.h"
#include "data/dataset.h"

namespace kelvor {

QString quantityText(double quantity, const QLocale& locale) {
    QLocale plain = locale;
    plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
    // 'g' with 15 significant digits drops trailing zeros: 100.0 shows as "100" and 2.5 as "2.5".
    return plain.toString(quantity, 'g', 15);
}

QString moneyText(double amount, const QLocale& locale) {
    QLocale grouped = locale;
    // Clears the omit flag, so separators show even when the caller's locale omits them.
    grouped.setNumberOptions(grouped.numberOptions() & ~QLocale::OmitGroupSeparator);
    return grouped.toString(amount, 'f', 2).trimmed();
}

QString quantityWithForm(double quantity, const QString& form, const QLocale& locale) {
    return quantityText(quantity, locale) + s(" ") + form + s("(s)");
}

QString totalCostText(double total, double cost, double quantity, const QString& form,
                      const QLocale& locale) {
    // Only the part after "Php " is uppercased: 1250, 12.5, 100 and "Tablet" give "Php 1,250.00
    // (P12.50 X 100 TABLET(S))".
    return s("Php ") + (moneyText(total, locale) + s(" (P") + moneyText(cost, locale) + s(" x ") +
                        quantityWithForm(quantity, form, locale) + s(")"))
                           .toUpper();
}

QString dosageDescription(const QString& quantityWithForm, const QString& dosage,
                          const QString& frequency, const QString& route) {
    return (quantityWithForm + s(", ") + dosage + s(", ") + frequency + s(", ") + route).toUpper();
}

void writeLineTexts(Dataset& drugs) {
    // Field names built once and reused on every call, since the row handler runs this for each
    // line.
    static const QString qty = s("QTY"), form = s("FORMDESCRIPTION"), dqty = s("DQTY"),
                         total = s("TOTAL"), cost = s("COST"), totalCost = s("TOTALCOST"),
                         dosage = s("DOSAGE"), freq = s("FREQ"), route = s("ROUTE"),
                         dosageDesc = s("DOSAGEDESC");
    const QLocale locale;
    const double quantity = drugs.asFloat(qty);
    const QString formText = drugs.asString(form);
    const QString quantityForm = quantityWithForm(quantity, formText, locale);
    drugs.setValue(dqty, quantityForm);
    drugs.setValue(totalCost, totalCostText(drugs.asFloat(total), drugs.asFloat(cost), quantity,
                                            formText, locale));
    drugs.setValue(dosageDesc, dosageDescription(quantityForm, drugs.asString(dosage),
                                                 drugs.asString(freq), drugs.asString(route)));
}

QString progressLabel(int row, int count) {
    return s("Loading Record of %1 of %2").arg(row).arg(count);
}

QString shortenedLinesText(const QStringList& lines) {
    return s("These lines were longer than the medicine record stores and were shortened:\n") +
           lines.join(s("\n"));
}

} // namespace kelvor
