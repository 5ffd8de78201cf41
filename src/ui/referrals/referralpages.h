#pragma once

#include "ui/base/columnbinder.h"

#include <QObject>

#include <span>

class QFormLayout;
class QWidget;

namespace kelvor {

class BoundControls;
class Dialogs;
class Referrals;

// The editor's pages of the referral documents: the "Refferal Form" page's
// receiving side (the editor adds the stay's diagnosis list under it) and
// the "Refferal Letter" page with its "Copy Info from CF4" button. Controls
// are named dataset + column ("qry_refLetterPLANS"), bound to the
// documents' rows; every text field is guarded like the CF4's.
class ReferralPages : public QObject {
    Q_OBJECT
public:
    ReferralPages(Referrals& referrals, Dialogs& dialogs, CharacterCheck check,
                  QObject* parent = nullptr);

    // The form's fields, above `diagnoses` (the stay's diagnosis list).
    QWidget* formPage(QWidget* diagnoses);
    QWidget* letterPage();
    // Hands what is being typed to the rows (before a save or a switch).
    void commit();
    // The binders of the form's and the letter's rows.
    QList<ColumnBinder*> binders() const { return {m_form, m_letter}; }

private:
    // One row of a referral page: its caption and the column (or, for a
    // date and time, the two columns) that keep the answer.
    struct FormRow {
        enum Kind { Memo, ShortMemo, Text, Date, DateAndTime };
        Kind kind;
        const char* caption;
        const char* column;
        const char* timeColumn = nullptr;
    };
    void addRows(QFormLayout* form, BoundControls& controls, std::span<const FormRow> rows);
    static QWidget* memo(BoundControls& controls, const char* column);
    static QWidget* timeField(BoundControls& controls, const char* column);

    Referrals& m_referrals;
    Dialogs& m_dialogs;
    ColumnBinder* m_form = nullptr;
    ColumnBinder* m_letter = nullptr;
};

} // namespace kelvor
