#include "documents/printfields.h"

#include "data/dataset.h"
#include "documents/printcanvas.h"

namespace kelvor {

QString printText(const Dataset& rows, const QString& column) {
    return rows.isOpen() && !rows.isEmpty() && rows.hasField(column)
               ? rows.value(column).toString().trimmed()
               : QString();
}

double drawLetterhead(PrintCanvas& canvas, const QString& hospital, const QString& address,
                      double left, double right) {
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
