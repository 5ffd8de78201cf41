#include "report/pageflow.h"

#include <algorithm>
#include <utility>

namespace kelvor {

PageFlow::PageFlow(PrintCanvas& canvas, double left, double right, double top, double bottom,
                   std::function<void(PrintCanvas&)> onNewPage)
    : m_canvas(canvas)
    , m_left(left)
    , m_right(right)
    , m_top(top)
    , m_bottom(bottom)
    , m_y(top)
    , m_pageStart(top)
    , m_onNewPage(std::move(onNewPage)) {}

void PageFlow::nextPage() {
    m_canvas.newPage();
    m_y = m_top;
    if (m_onNewPage)
        m_onNewPage(m_canvas);
    m_pageStart = m_y;
}

void PageFlow::ensure(double height) {
    if (m_y + height > m_bottom && m_y > m_top)
        nextPage();
}

void PageFlow::paragraph(double x, double width, const QString& text, const TextStyle& given) {
    // A flowing text keeps its size: it goes on over the page instead.
    TextStyle style = given;
    style.minPoints = style.points;
    // A long text starts where the flow stands and goes on over the page;
    // only a text that would leave less than two lines here starts anew.
    const double twoLines = 2 * m_canvas.textHeight(width, QStringLiteral("X"), style);
    QString rest = text;
    while (!rest.isEmpty()) {
        const double needed = m_canvas.textHeight(width, rest, style);
        ensure(std::min(needed, twoLines));
        const double room = std::min(needed, m_bottom - m_y);
        const QRectF box(x, m_y, width, room);
        QString left = m_canvas.text(box, rest, style);
        if (left == rest) {
            // The first word is longer than the room here: it starts on the
            // next page, or, on a page of its own already, breaks where the
            // page ends.
            if (m_y > m_pageStart + 0.01) {
                nextPage();
                continue;
            }
            left = m_canvas.text(box, rest, style, true);
        }
        m_y += room;
        if (left == rest)
            break; // not even one line fits an empty page: nothing more can be done
        rest = left;
        if (!rest.isEmpty())
            nextPage();
    }
}

void setOrCarry(PrintCanvas& canvas, const QRectF& box, const QString& text, const TextStyle& style,
                const QString& label, QList<Carried>& carried) {
    const QString rest = canvas.text(box, text, style);
    if (!rest.isEmpty())
        carried.append({label, rest});
}

void PageFlow::carryOn(const QString& heading, const QList<Carried>& carried,
                       const TextStyle& style) {
    if (carried.isEmpty())
        return;
    const TextStyle bold = style.boldened();
    const double line = m_canvas.textHeight(width(), QStringLiteral("X"), bold);
    ensure(line * 3);
    m_canvas.text(QRectF(m_left, m_y, width(), line * 1.2), heading, bold);
    m_y += line * 1.5;
    for (const Carried& part : carried) {
        paragraph(m_left, width(), part.label + QStringLiteral(" ... ") + part.rest, style);
        m_y += line * 0.5;
    }
}

void PageFlow::bar(const QString& title) {
    const double height = 5;
    ensure(height + 8);
    const QRectF box(m_left, m_y, width(), height);
    m_canvas.fill(box, QColor(0xd9, 0xd9, 0xd9));
    m_canvas.rect(box, 0.2);
    TextStyle style;
    style.points = 8;
    style.bold = true;
    style.align = Qt::AlignCenter;
    style.wrap = false;
    m_canvas.text(box, title, style);
    m_y += height + 1;
}

} // namespace kelvor
