#include "report/printcanvas.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QTextLayout>

#include <cmath>

namespace kelvor {

namespace {

// A text laid out in a width: its lines and the height they take.
struct Laid {
    double height = 0;
    double width = 0;
};

Laid layOut(QTextLayout& layout, double width, bool wrap) {
    QTextOption option = layout.textOption();
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    layout.setTextOption(option);
    Laid laid;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, laid.height));
        laid.height += line.height();
        laid.width = std::max(laid.width, line.naturalTextWidth());
    }
    layout.endLayout();
    return laid;
}

// Where a text cut at `cut` is cut before the word that `cut` falls in: a
// word goes on whole rather than in two pieces (0 when the text's first
// word is cut).
int beforeWord(const QString& text, int cut) {
    while (cut > 0 && cut < text.size() && !text.at(cut - 1).isSpace() && !text.at(cut).isSpace())
        --cut;
    return cut;
}

// A line break typed on Windows is one break.
QString plain(const QString& text) {
    QString result = text;
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    result.replace(QLatin1Char('\n'), QChar::LineSeparator);
    return result;
}

} // namespace

PrintCanvas::PrintCanvas(QPainter& painter, QPagedPaintDevice& device)
    : m_painter(painter)
    , m_device(device) {
    const QPageLayout layout = device.pageLayout();
    m_page = layout.fullRect(QPageLayout::Millimeter).size();
    // The page's own millimetres where they are known exactly (a size that
    // is not a whole number of points is rounded by the page size).
    const QSizeF points = layout.pageSize().sizePoints();
    if (!points.isEmpty())
        m_page = QSizeF(points.width() * 25.4 / 72.0, points.height() * 25.4 / 72.0);
    const QSizeF defined = layout.pageSize().definitionSize();
    if (layout.pageSize().definitionUnits() == QPageSize::Millimeter && !defined.isEmpty())
        m_page = defined;
    m_scale = device.logicalDpiX() / 25.4;
}

void PrintCanvas::newPage() {
    m_device.newPage();
    ++m_pageNumber;
}

QRectF PrintCanvas::device(const QRectF& box) const {
    return QRectF(box.x() * m_scale, box.y() * m_scale, box.width() * m_scale,
                  box.height() * m_scale);
}

void PrintCanvas::line(QPointF from, QPointF to, double width, const QColor& colour) {
    m_painter.setPen(QPen(colour, width * m_scale, Qt::SolidLine, Qt::FlatCap));
    m_painter.drawLine(from * m_scale, to * m_scale);
}

void PrintCanvas::rect(const QRectF& box, double width, const QColor& colour) {
    m_painter.setPen(QPen(colour, width * m_scale, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    m_painter.setBrush(Qt::NoBrush);
    m_painter.drawRect(device(box));
}

void PrintCanvas::fill(const QRectF& box, const QColor& colour) {
    m_painter.fillRect(device(box), colour);
}

QFont PrintCanvas::font(const TextStyle& style, double points) const {
    QFont font(style.family);
    font.setPointSizeF(points);
    font.setBold(style.bold);
    font.setItalic(style.italic);
    return font;
}

double PrintCanvas::textHeight(double width, const QString& text, const TextStyle& style) const {
    if (text.isEmpty())
        return 0;
    QTextLayout layout(plain(text), font(style, style.points), &m_device);
    return layOut(layout, width * m_scale, style.wrap).height / m_scale;
}

double PrintCanvas::textWidth(const QString& text, const TextStyle& style) const {
    if (text.isEmpty())
        return 0;
    QTextLayout layout(plain(text), font(style, style.points), &m_device);
    return layOut(layout, 1e9, false).width / m_scale;
}

QString PrintCanvas::text(const QRectF& box, const QString& text, const TextStyle& style,
                          bool breakWords) {
    if (text.isEmpty())
        return {};
    const QString shown = plain(text);
    const QRectF area = device(box);
    QTextLayout layout(shown, font(style, style.points), &m_device);
    QTextOption option;
    option.setAlignment(style.align & Qt::AlignHorizontal_Mask);
    layout.setTextOption(option);
    Laid laid;
    // Smaller until it fits, in half points.
    for (double points = style.points;; points -= 0.5) {
        const double size = std::max(points, style.minPoints);
        layout.setFont(QFont(font(style, size), &m_device));
        laid = layOut(layout, area.width(), style.wrap);
        const bool fits = laid.height <= area.height() + 0.01 &&
                          (style.wrap || laid.width <= area.width() + 0.01);
        if (fits || size <= style.minPoints)
            break;
    }
    double top = area.top();
    if (laid.height < area.height()) {
        if (style.align & Qt::AlignVCenter)
            top += (area.height() - laid.height) / 2;
        else if (style.align & Qt::AlignBottom)
            top += area.height() - laid.height;
    }
    m_painter.setPen(style.colour);
    // Where the text is cut: after the last line that fits the box (the
    // first line always prints), or where one unwrapped line leaves it.
    int cut = int(shown.size());
    for (int i = 0; i < layout.lineCount(); ++i) {
        QTextLine line = layout.lineAt(i);
        if (line.y() + line.height() > area.height() + 0.01 && i > 0) {
            cut = line.textStart();
            break;
        }
        if (!style.wrap && line.naturalTextWidth() > area.width() + 0.01) {
            // The cursor nearest the box's edge may lie half a character
            // beyond it.
            int fitting = line.xToCursor(area.width(), QTextLine::CursorBetweenCharacters);
            while (fitting > line.textStart() && line.cursorToX(fitting) > area.width() + 0.01)
                --fitting;
            cut = fitting;
            break;
        }
    }
    if (cut >= shown.size()) {
        layout.draw(&m_painter, QPointF(area.left(), top));
        return {};
    }
    // What is carried on starts with a whole word; what stays is laid out
    // again without it.
    if (!breakWords)
        cut = beforeWord(shown, cut);
    QString rest = shown.mid(cut);
    while (!rest.isEmpty() && rest.at(0).isSpace())
        rest.remove(0, 1);
    QTextLayout kept(shown.left(cut), layout.font(), &m_device);
    kept.setTextOption(layout.textOption());
    layOut(kept, area.width(), style.wrap);
    kept.draw(&m_painter, QPointF(area.left(), top));
    return rest.replace(QChar::LineSeparator, QLatin1Char('\n'));
}

void PrintCanvas::tick(const QRectF& box, bool ticked) {
    if (!ticked)
        return;
    TextStyle mark;
    mark.points = std::max(5.0, box.height() / 25.4 * 72.0 * 0.9);
    mark.minPoints = 4;
    mark.wrap = false;
    mark.align = Qt::AlignCenter;
    text(box, QString(QChar(0x2713)), mark);
}

void PrintCanvas::checkBox(const QRectF& box, bool ticked) {
    rect(box, 0.2);
    tick(box, ticked);
}

void PrintCanvas::comb(const QRectF& first, double pitch, const QString& characters,
                       const TextStyle& style) {
    TextStyle centred = style;
    centred.align = Qt::AlignCenter;
    centred.wrap = false;
    for (int i = 0; i < characters.size(); ++i)
        text(first.translated(i * pitch, 0), characters.mid(i, 1), centred);
}

} // namespace kelvor
