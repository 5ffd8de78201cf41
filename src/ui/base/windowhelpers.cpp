/*
 * Small window helpers: centring a window on its screen, laying a no-data text over a table view,
 * and wrapping a page in a scroll area. showEmptyText makes the label a child of the grid's
 * viewport and gives it a FillViewport filter, owned by the label, that keeps it the viewport's
 * size; the label's visibility follows the model's row count through the model's signals.
 */
#include "ui/base/windowhelpers.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QTableView>

namespace kelvor {

namespace {

// Keeps the label over the whole viewport as the grid is resized.
class FillViewport : public QObject {
public:
    FillViewport(QLabel* label, QWidget* viewport)
        : QObject(label)
        , m_label(label) {
        viewport->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The viewport is watched rather than the grid, since its size is what the label must
        // cover.
        if (event->type() == QEvent::Resize)
            m_label->resize(static_cast<QWidget*>(watched)->size());
        // Returning false lets the viewport handle its resize as usual.
        return false;
    }

private:
    QLabel* m_label;
};

} // namespace

void centreOnScreen(QWidget* window) {
    // A window not yet placed on a screen falls back to the primary screen; with no screen at all
    // nothing moves.
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The frame geometry includes the title bar, so the whole window is centred, not just its
    // content.
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

QLabel* showEmptyText(QTableView* grid, const QString& text) {
    QWidget* viewport = grid->viewport();
    auto* label = new QLabel(text, viewport);
    label->setObjectName(QStringLiteral("emptyText"));
    label->setAlignment(Qt::AlignCenter);
    // Clicks pass through the label to the grid under it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->resize(viewport->size());
    new FillViewport(label, viewport);
    auto update = [grid, label] {
        // The label also shows when the grid has no model.
        label->setVisible(!grid->model() || grid->model()->rowCount() == 0);
    };
    if (QAbstractItemModel* model = grid->model()) {
        // The label is the context, so these connections end when the label is destroyed.
        QObject::connect(model, &QAbstractItemModel::modelReset, label, update);
        QObject::connect(model, &QAbstractItemModel::rowsInserted, label, update);
        QObject::connect(model, &QAbstractItemModel::rowsRemoved, label, update);
        QObject::connect(model, &QAbstractItemModel::layoutChanged, label, update);
    }
    update();
    return label;
}

QWidget* scrolling(QWidget* content) {
    auto* area = new QScrollArea;
    // Resizable so the content takes the area's full width when the window is wide enough.
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidget(content);
    return area;
}

} // namespace kelvor
