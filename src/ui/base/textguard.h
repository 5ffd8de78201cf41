#pragma once

#include <QObject>

class QKeyEvent;
class QWidget;

namespace kelvor {

class Dialogs;

// The input guards of a text field: a key refused is never typed, and a
// paste (keys, context menu) inserts only what the same keys could have
// typed, following textguards. Dropping text and the selection's
// middle-click paste are not offered. Owned by the field it guards.
class TextGuard : public QObject {
public:
    // `vitalSign`: the field takes a number only.
    TextGuard(QWidget* field, Dialogs& dialogs, bool vitalSign);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool filter(QEvent* event);
    bool keyPressed(QKeyEvent* key);
    // The text that stays around an insertion: the field without its selection.
    QString fieldText() const;
    void paste();
    void showContextMenu(const QPoint& at);

    QWidget* m_field;
    Dialogs& m_dialogs;
    bool m_vitalSign;
};

} // namespace kelvor
