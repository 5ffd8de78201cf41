/*
 * Builds the two referral pages, the institution form and the referral letter, from static tables
 * of FormRow entries. Each page has its own ColumnBinder over its referral dataset; the
 * constructor creates both with the same character check. addRows turns each table row into a
 * memo, text, date or date-and-time control bound to its column. commit() writes both binders, and
 * the letter's copy button commits before copying from CF4, so typed edits reach the data first.
 */
#include "ui/referrals/referralpages.h"

#include "base/datetext.h"
#include "base/literal.h"
#include "data/dataset.h"
#include "referrals/referrals.h"
#include "ui/base/datefield.h"
#include "ui/base/guarded.h"
#include "ui/base/pagecells.h"
#include "ui/base/textguard.h"
#include "ui/base/windowhelpers.h"

#include <QDateTimeEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace kelvor {

namespace {

// A bold caption 1.2 times the label's default point size: 9 pt becomes 10.8 pt.
QLabel* heading(const char* text) {
    auto* label = new QLabel(s(text));
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    label->setFont(font);
    return label;
}

// Lays the widgets out left to right with no margins and a trailing stretch, so they keep their
// sizes and sit at the left.
QWidget* inRow(std::initializer_list<QWidget*> widgets) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    layout->addStretch(1);
    return row;
}

} // namespace

ReferralPages::ReferralPages(Referrals& referrals, Dialogs& dialogs, CharacterCheck check,
                             QObject* parent)
    : QObject(parent)
    , m_referrals(referrals)
    , m_dialogs(dialogs) {
    // Both binders are QObject children of this object.
    m_form = new ColumnBinder(referrals.form().rows(), dialogs, this);
    m_form->setCharacterCheck(check);
    m_letter = new ColumnBinder(referrals.letter().rows(), dialogs, this);
    m_letter->setCharacterCheck(check);
}

void ReferralPages::commit() {
    m_form->commit();
    m_letter->commit();
}

// A time of day: hours and minutes on the 12-hour clock. The column holds
// it on the timestamps' first day; the day before stands for "none".
QWidget* ReferralPages::timeField(BoundControls& controls, const char* column) {
    auto* edit = new QDateTimeEdit;
    edit->setObjectName(controls.controlName(s(column)));
    edit->setDisplayFormat(s(datetext::timeFormat));
    // At the minimum the widget shows the special value text instead of a time, so that value
    // appears blank; earlier times can't be entered.
    edit->setMinimumDateTime(QDateTime(QDate(1899, 12, 29), QTime(0, 0)));
    edit->setSpecialValueText(s(" "));
    controls.binder().bindDateTimeEdit(edit, s(column));
    return edit;
}

// A memo of a referral document: a few lines at least.
QWidget* ReferralPages::memo(BoundControls& controls, const char* column) {
    QWidget* edit = controls.memo(s(column));
    edit->setMinimumHeight(48);
    return edit;
}

// The rows of a referral page, described as data: each caption as the
// hospital's form words it and the column that keeps the answer.
void ReferralPages::addRows(QFormLayout* form, BoundControls& controls,
                            std::span<const FormRow> rows) {
    // Each row gives one field, which is added with its caption in the table's order.
    for (const FormRow& row : rows) {
        QWidget* field = nullptr;
        switch (row.kind) {
        case FormRow::Memo:
            field = memo(controls, row.column);
            break;
        case FormRow::ShortMemo:
            // Short text areas: the diagnosis list below needs the room.
            field = memo(controls, row.column);
            // Capped after memo's minimum of 48, so a short memo is between 48 and 70 pixels high.
            field->setMaximumHeight(70);
            break;
        case FormRow::Text:
            field = controls.textField(s(row.column));
            break;
        case FormRow::Date:
            field = controls.dateField(s(row.column));
            break;
        case FormRow::DateAndTime:
            // The date is bound to the row's column and the time to timeColumn; both share one row
            // widget.
            field = inRow({controls.dateField(s(row.column)), timeField(controls, row.timeColumn)});
            break;
        }
        form->addRow(s(row.caption), field);
    }
}

QWidget* ReferralPages::formPage(QWidget* diagnoses) {
    static const FormRow rows[] = {
        {FormRow::DateAndTime, "Date and Time of Reffered ", "RFDATE", "RFTIME"},
        {FormRow::DateAndTime, "Date and Time of Receipt", "RHCIRECEIPTDATE", "RHCIRECEIPTTIME"},
        {FormRow::Text, "PhilHealth Accreditation No of HCI", "RHCIHCIPHICNO"},
        {FormRow::ShortMemo, "Name of Health Care Institution", "RHCIHCI"},
        {FormRow::ShortMemo, "Address of HCI", "RHCCIADDRESS"},
        {FormRow::Text, "Name of Receiving Physician", "RHCIRECIEVINGPHYSCIAN"},
        {FormRow::Text, "Name of Nurse on Duty", "RHCINURSE"},
    };
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(heading("REFFERAL HEALTH CARE INSTITUTION"));
    auto* form = new QFormLayout;
    // A local that binds the controls to m_form; it lives only while this page is built.
    BoundControls controls(*m_form, m_dialogs);
    addRows(form, controls, rows);
    layout->addLayout(form);
    // The list names itself "Diagnosis / ICD 10 Code".
    layout->addWidget(diagnoses, 1);
    return page;
}

QWidget* ReferralPages::letterPage() {
    static const FormRow rows[] = {
        {FormRow::Memo, "Reffered To", "REFFEREDTO"},
        {FormRow::Memo, "Address", "REFFEREDADDRESS"},
        {FormRow::Date, "Reffered Date", "REFFEREDDATE"},
        {FormRow::Memo, "Physical Examination", "PHYSICALEXAMINATION"},
        {FormRow::Memo, "History of Present Illness", "HISTORYOFPRESENTILLNESS"},
        {FormRow::Memo, "Course in the ward", "COURSEINTHEWARD"},
        {FormRow::Memo, "Medicines Given", "MEDICATIONGIVEN"},
        {FormRow::Memo, "Laboratory Physical Examination", "LABORATORYEXAMINATION"},
        {FormRow::Memo, "Final Diagnosis", "FINALDIAGNOSIS"},
        {FormRow::Memo, "Latest Physical Examination", "LATESTPHYSICALEXAMINATION"},
        {FormRow::Memo, "Plans", "PLANS"},
        {FormRow::Memo, "Reason for Refferal", "REASONFORREFFERAL"},
        {FormRow::Text, "Reffered By", "REFFEREDBY"},
    };
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    auto* copy = new QPushButton(s("Copy Info from CF4"));
    copy->setObjectName(s("copy_qry_refLetter"));
    // The button is the connection's context, so the connection ends with the button.
    connectGuarded(m_dialogs, copy, &QPushButton::clicked, copy, [this] {
        // Commits first, so the letter's typed edits are in the dataset before copyFromCf4 runs.
        commit();
        m_referrals.copyFromCf4();
    });
    layout->addWidget(inRow({heading("REFFERAL LETTER"), copy}));
    auto* form = new QFormLayout;
    BoundControls controls(*m_letter, m_dialogs);
    addRows(form, controls, rows);
    layout->addLayout(form);
    // The long letter is returned inside the scrolling() wrapper.
    return scrolling(content);
}

} // namespace kelvor
