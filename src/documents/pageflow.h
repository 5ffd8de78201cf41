#pragma once

#include "documents/printcanvas.h"

#include <functional>

namespace kelvor {

// Content set from top to bottom between two margins that goes on to a new
// page when the next piece does not fit: bands that grow with their text,
// texts longer than a page, grey title bars. `onNewPage` draws what every
// new page carries (a footer, a heading) before the content goes on.
class PageFlow {
public:
    PageFlow(PrintCanvas& canvas, double left, double right, double top, double bottom,
             std::function<void(PrintCanvas&)> onNewPage = {});

    double left() const { return m_left; }
    double width() const { return m_right - m_left; }
    double y() const { return m_y; }
    void advance(double height) { m_y += height; }
    // Room for `height` on this page, or a new page.
    void ensure(double height);
    // A text that may be longer than a page, at its size: what does not fit
    // goes on on the next page.
    void paragraph(double x, double width, const QString& text, const TextStyle& style);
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
    std::function<void(PrintCanvas&)> m_onNewPage;
};

} // namespace kelvor
