#pragma once

#include "report/printcanvas.h"

#include <QList>

#include <functional>

namespace kelvor {

// A text a box could not hold even at its smallest size: what is left of it
// and what the box is called, to be printed on after the boxes.
struct Carried {
    QString label;
    QString rest;
};

// Sets `text` in `box`; what does not fit is added to `carried` under
// `label`.
void setOrCarry(PrintCanvas& canvas, const QRectF& box, const QString& text, const TextStyle& style,
                const QString& label, QList<Carried>& carried);

// Content set from top to bottom between two margins that goes on to a new
// page when the next piece does not fit: bands that grow with their text,
// texts longer than a page, grey title bars. `onNewPage` draws what every
// new page carries (a footer, a heading) before the content goes on.
class PageFlow {
public:
    PageFlow(PrintCanvas& canvas, double left, double right, double top, double bottom,
             std::function<void(PrintCanvas&)> onNewPage = {});

    // What every new page carries from now on (a table's column headings
    // while its rows run); empty for nothing.
    void setOnNewPage(std::function<void(PrintCanvas&)> onNewPage) {
        m_onNewPage = std::move(onNewPage);
    }

    double left() const { return m_left; }
    double width() const { return m_right - m_left; }
    double y() const { return m_y; }
    void advance(double height) { m_y += height; }
    // Room for `height` on this page, or a new page.
    void ensure(double height);
    // A text that may be longer than a page, at its size: what does not fit
    // goes on on the next page.
    void paragraph(double x, double width, const QString& text, const TextStyle& style);
    // The texts carried from boxes, each after its name and " ... ",
    // under `heading` (bold), from where the flow stands. Nothing when none
    // was carried.
    void carryOn(const QString& heading, const QList<Carried>& carried, const TextStyle& style);
    // A grey title bar across the width.
    void bar(const QString& title);

private:
    void nextPage();

    PrintCanvas& m_canvas;
    double m_left;
    double m_right;
    double m_top;
    double m_bottom;
    double m_y;
    double m_pageStart; // where the content of this page started
    std::function<void(PrintCanvas&)> m_onNewPage;
};

} // namespace kelvor
