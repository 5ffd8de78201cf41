#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>

namespace kelvor {

class Dataset;

// The texts of the drugs grid and the prints, in the workstation's number
// format: a quantity in its shortest form without thousands separators (10,
// 2.5), money with two decimals and thousands separators.
QString quantityText(double quantity, const QLocale& locale = QLocale());
QString moneyText(double amount, const QLocale& locale = QLocale());
// DQTY: "100 Tablet(s)".
QString quantityWithForm(double quantity, const QString& form, const QLocale& locale = QLocale());
// TOTALCOST: "Php 1,250.00 (P12.50 X 100 TABLET(S))".
QString totalCostText(double total, double cost, double quantity, const QString& form,
                      const QLocale& locale = QLocale());
// DOSAGEDESC: "100 TABLET(S), 500MG TABLET(S), TID, ORAL".
QString dosageDescription(const QString& quantityWithForm, const QString& dosage,
                          const QString& frequency, const QString& route);

// Writes the display texts of the current line of tb_Drugs (DQTY, TOTALCOST,
// DOSAGEDESC) from its quantity, form, cost, total, dosage, frequency and
// route.
void writeLineTexts(Dataset& drugs);

// The label of the progress window while the record's lines are read:
// "Loading Record of 3 of 20".
QString progressLabel(int row, int count);

// The warning that names the lines whose texts were cut to the stored
// columns.
QString shortenedLinesText(const QStringList& lines);

} // namespace kelvor
