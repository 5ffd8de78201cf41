#include "documents/printfields.h"

#include "data/dataset.h"
#include "data/dm1.h"
#include "documents/printcanvas.h"

#include <QPainter>

namespace kelvor {

QString printText(const Dataset& rows, const QString& column) {
    return rows.isOpen() && !rows.isEmpty() && rows.hasField(column)
               ? rows.value(column).toString().trimmed()
               : QString();
}

QImage hospitalLogo(Tdm_1& dm) {
    Dataset& company = dm.brw_CompanyInfo;
    if (!company.isOpen() || company.isEmpty())
        company.reopenWhere(QStringLiteral("where ID = ?"), {1});
    if (company.isEmpty() || !company.hasField(QStringLiteral("LOGO")))
        return {};
    return QImage::fromData(company.value(QStringLiteral("LOGO")).toByteArray());
}

double drawLetterhead(PrintCanvas& canvas, const QString& hospital, const QString& address,
                      double left, double right, const QImage& logo) {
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
    canvas.text(QRectF(left, 10, right - left, 7), hospital, name);
    TextStyle line = name.sized(9);
    line.bold = false;
    line.minPoints = 6;
    canvas.text(QRectF(left, 17, right - left, 5), address, line);
    canvas.line(QPointF(left, 23.5), QPointF(right, 23.5), 0.4);
    return 25;
}

} // namespace kelvor
