#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPagedPaintDevice;
class QPainter;

namespace kelvor {

// Points (1/72 in), as the official forms are measured, in millimetres.
constexpr double pt(double points) {
    return points * 25.4 / 72.0;
}

// How a text is set: family, size in points, weight, alignment in its box.
// A text that does not fit its box at `points` is set smaller, down to
// `minPoints`; below that it is cut where the box ends and the rest is
// handed back (see PrintCanvas::text).
struct TextStyle {
    double points = 8;
    bool bold = false;
    bool italic = false;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    double minPoints = 5;
    bool wrap = true;
    QString family = QStringLiteral("Nimbus Sans");
    QColor colour = Qt::black;

    TextStyle sized(double size) const {
        TextStyle copy = *this;
        copy.points = size;
        return copy;
    }
    TextStyle boldened() const {
        TextStyle copy = *this;
        copy.bold = true;
        return copy;
    }
    TextStyle aligned(Qt::Alignment alignment) const {
        TextStyle copy = *this;
        copy.align = alignment;
        return copy;
    }
};

// What a printout draws on: a page of a paged device (a PDF writer, a
// printer, the preview), in millimetres from the page's top-left corner,
// whatever the device's resolution and margins. Texts are laid out on the
// device they are drawn on, so what is measured is what prints.
class PrintCanvas {
public:
    // `painter` is active on `device`, whose page layout has no margins.
    PrintCanvas(QPainter& painter, QPagedPaintDevice& device);

    QSizeF pageSize() const { return m_page; }
    // Ends the page and starts the next one.
    void newPage();
    int pageNumber() const { return m_pageNumber; }

    void line(QPointF from, QPointF to, double width = 0.2, const QColor& colour = Qt::black);
    void rect(const QRectF& box, double width = 0.2, const QColor& colour = Qt::black);
    void fill(const QRectF& box, const QColor& colour);

    // Sets `text` in `box`: wrapped at words (at any character when a word
    // is longer than the box), shrunk step by step down to the style's
    // minimum when it does not fit. Returns what did not fit even then
    // (empty when everything was set), so a caller can carry it on; what is
    // returned starts with a whole word, never with the end of one, unless
    // `breakWords` (for a word longer than all the room there is).
    QString text(const QRectF& box, const QString& text, const TextStyle& style,
                 bool breakWords = false);
    // The height `text` needs at `width` in `style`'s size (no shrinking):
    // for bands that grow with their text.
    double textHeight(double width, const QString& text, const TextStyle& style) const;
    // The width `text` takes on one line in `style`'s size.
    double textWidth(const QString& text, const TextStyle& style) const;

    // A tick in `box` when `ticked` (the form's own square is drawn by the
    // form); checkBox() draws the square too.
    void tick(const QRectF& box, bool ticked);
    void checkBox(const QRectF& box, bool ticked);
    // One character of `characters` per cell, centred: cells `pitch` apart
    // from `first`.
    void comb(const QRectF& first, double pitch, const QString& characters, const TextStyle& style);

    QPainter& painter() { return m_painter; }
    // Device pixels per millimetre.
    double scale() const { return m_scale; }

private:
    QFont font(const TextStyle& style, double points) const;
    QRectF device(const QRectF& box) const;

    QPainter& m_painter;
    QPagedPaintDevice& m_device;
    QSizeF m_page;
    double m_scale = 1;
    int m_pageNumber = 1;
};

} // namespace kelvor
