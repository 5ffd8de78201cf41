#pragma once

#include <QSizeF>
#include <QString>

class QPagedPaintDevice;

namespace kelvor {

class PrintCanvas;

// A document as it prints: its paper and how it draws its pages. The same
// drawing goes to the preview, a printer or a PDF file.
class Printout {
public:
    virtual ~Printout() = default;

    // Width × height in millimetres, portrait.
    virtual QSizeF paper() const = 0;
    // The document's name (a PDF's title, the preview's caption).
    virtual QString title() const = 0;
    // Draws every page, calling canvas.newPage() between two pages.
    virtual void draw(PrintCanvas& canvas) = 0;
};

// Gives `device` the printout's paper without margins and draws on it.
// False when the device cannot be painted on (a file that cannot be written).
bool render(Printout& printout, QPagedPaintDevice& device);
// Writes the printout as a PDF file at `dpi`; false, with `error` set, when
// the file cannot be written.
bool writePdf(Printout& printout, const QString& path, QString* error = nullptr, int dpi = 300);

} // namespace kelvor
