#pragma once

class QString;
class QLabel;
class QTableView;
class QWidget;

namespace kelvor {

// Moves a top-level window to the middle of its screen's free area.
void centreOnScreen(QWidget* window);

// Shows `text` across the grid while its model has no rows (the grid's
// no-data text). The label is named "emptyText".
QLabel* showEmptyText(QTableView* grid, const QString& text);

// `content` in a frameless scroll area: a page that scrolls when the window
// is smaller than its controls.
QWidget* scrolling(QWidget* content);

} // namespace kelvor
