/*
 * Sends a Printout's drawing to a paged device. render() gives the device the printout's exact
 * paper with no margins, begins a painter on it and hands a PrintCanvas to the printout's draw().
 * writePdf() prepares a PDF writer with resolution, title and creator and renders into it.
 */
#include "report/printout.h"

#include "report/printcanvas.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

namespace kelvor {

bool render(Printout& printout, QPagedPaintDevice& device) {
    // Exact millimetres: the long paper is not snapped to a near standard
    // size, and no margin moves the painter's origin.
    const QPageLayout layout(
        QPageSize(printout.paper(), QPageSize::Millimeter, QString(), QPageSize::ExactMatch),
        QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    device.setPageLayout(layout);
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    PrintCanvas canvas(painter, device);
    printout.draw(canvas);
    return painter.end();
}

bool writePdf(Printout& printout, const QString& path, QString* error, int dpi) {
    QPdfWriter writer(path);
    writer.setResolution(dpi);
    writer.setTitle(printout.title());
    writer.setCreator(QStringLiteral("Kelvor"));
    // A painter that cannot begin, or fails at end() after drawing, is reported the same way: as
    // the file not being written.
    if (!render(printout, writer)) {
        if (error)
            *error = QStringLiteral("The PDF file %1 could not be written.")
                         .arg(QFileInfo(path).absoluteFilePath());
        return false;
    }
    return true;
}

} // namespace kelvor
