/*
 * Shared helpers for the printouts: a column read as printable text, cut texts restored from the
 * summary, the letterhead and stay rows read, and the letterhead drawn. readLetterhead and
 * readStay reopen the datasets they are given as a side effect.
 */
#include "documents/printfields.h"

#include "data/dataset.h"
#include "documents/documentdata.h"
#include "report/printcanvas.h"
#include "summary/summarydata.h"

#include <QPainter>

namespace kelvor {

// A closed or empty dataset or a missing column gives an empty string before any value is read.
QString printText(const Dataset& rows, const QString& column) {
    if (!rows.isOpen() || rows.isEmpty() || !rows.hasField(column))
        return {};
    // A null number would read as "0".
    const QVariant value = rows.value(column);
    return value.isNull() ? QString() : value.toString().trimmed();
}

// Only string columns longer than one character that the summary also has are compared. The key is
// set only when the copy's text is non-empty and is a strict start of the summary's: a copy
// "Patient in moder" and a summary "Patient in moderate distress" store the whole text. Otherwise
// the key is left as it was.
void wholeTexts(const Dataset& summary, const Dataset& copy, QHash<QString, QString>& texts,
                const QString& prefix) {
    if (!summary.isOpen() || summary.isEmpty() || !copy.isOpen() || copy.isEmpty())
        return;
    for (const Field& field : copy.fields()) {
        if (field.type != FieldType::String || field.size <= 1 || !summary.hasField(field.name))
            continue;
        const QString cut = printText(copy, field.name);
        const QString whole = printText(summary, field.name);
        if (!cut.isEmpty() && whole.size() > cut.size() && whole.startsWith(cut))
            texts.insert(prefix + field.name, whole);
    }
}

// The hospital row with ID 1 is reopened on each call. The company row is reopened only when it is
// not loaded yet. A LOGO that QImage cannot decode gives a null image, and then no logo is drawn.
Letterhead readLetterhead(DocumentData& documentData) {
    Letterhead letterhead;
    Dataset& hospital = documentData.brw_HCI;
    hospital.reopenWhere(QStringLiteral("WHERE ID = 1"));
    letterhead.hospital = printText(hospital, QStringLiteral("HOSPITAL"));
    letterhead.address = printText(hospital, QStringLiteral("ADDRESS"));
    Dataset& company = documentData.brw_CompanyInfo;
    if (!company.isOpen() || company.isEmpty())
        company.reopenWhere(QStringLiteral("where ID = ?"), {1});
    if (!company.isEmpty() && company.hasField(QStringLiteral("LOGO")))
        letterhead.logo = QImage::fromData(company.value(QStringLiteral("LOGO")).toByteArray());
    return letterhead;
}

// The patient is reopened each time. The hospital record is reopened only when it is not already
// on this stay, and then only its non-cancelled row is read.
void readStay(SummaryData& summaryData, int stayId) {
    summaryData.brw_Patient.reopenWhere(QStringLiteral("WHERE D.ID = ?"), {stayId});
    Dataset& record = summaryData.qry_HospRec;
    if (!record.isOpen() || record.isEmpty() ||
        record.value(QStringLiteral("ID")).toInt() != stayId)
        record.reopenWhere(QStringLiteral("WHERE H.ID = ? AND H.CANCELLED = 'N'"), {stayId});
}

// A 300 × 100 px logo scales to 30 × 10 mm. The painter works in device units, so mm are
// multiplied by canvas.scale(). The name takes 10–17 mm and may shrink from 14 to 9 points, the
// address takes 17–22 mm, and the rule is at 23.5 mm. The returned 25 does not depend on the logo.
double drawLetterhead(PrintCanvas& canvas, const Letterhead& letterhead, double left,
                      double right) {
    const QImage& logo = letterhead.logo;
    if (!logo.isNull()) {
        // At most 12 mm high and 30 mm wide, in its own proportions.
        QSizeF size = logo.size();
        size.scale(30, 12, Qt::KeepAspectRatio);
        const QRectF box(left, 10, size.width(), size.height());
        canvas.painter().drawImage(
            QRectF(box.topLeft() * canvas.scale(), box.size() * canvas.scale()), logo);
    }
    TextStyle name;
    name.points = 14;
    name.bold = true;
    name.minPoints = 9;
    name.align = Qt::AlignHCenter | Qt::AlignTop;
    canvas.text(QRectF(left, 10, right - left, 7), letterhead.hospital, name);
    TextStyle line = name.sized(9);
    line.bold = false;
    line.minPoints = 6;
    canvas.text(QRectF(left, 17, right - left, 5), letterhead.address, line);
    canvas.line(QPointF(left, 23.5), QPointF(right, 23.5), 0.4);
    return 25;
}

} // namespace kelvor
