#include "ui/referrals/referralpages.h"

#include "base/datetext.h"
#include "base/literal.h"
#include "data/dataset.h"
#include "referrals/referrals.h"
#include "ui/base/datefield.h"
#include "ui/base/guarded.h"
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

QLabel* heading(const char* text) {
    auto* label = new QLabel(s(text));
    QFont font = label->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    label->setFont(font);
    return label;
}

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
    m_form = new ColumnBinder(referrals.form().rows(), dialogs, this);
    m_form->setCharacterCheck(check);
    m_letter = new ColumnBinder(referrals.letter().rows(), dialogs, this);
    m_letter->setCharacterCheck(check);
}

void ReferralPages::commit() {
    m_form->commit();
    m_letter->commit();
}

QWidget* ReferralPages::memo(ColumnBinder& binder, const char* column) {
    auto* edit = new QPlainTextEdit;
    edit->setObjectName(binder.dataset().name() + s(column));
    edit->setTabChangesFocus(true);
    edit->setMinimumHeight(48);
    binder.bindTextEdit(edit, s(column));
    new TextGuard(edit, m_dialogs, false);
    return edit;
}

QWidget* ReferralPages::textField(ColumnBinder& binder, const char* column) {
    auto* edit = new QLineEdit;
    edit->setObjectName(binder.dataset().name() + s(column));
    binder.bindLineEdit(edit, s(column));
    new TextGuard(edit, m_dialogs, false);
    return edit;
}

QWidget* ReferralPages::dateField(ColumnBinder& binder, const char* column) {
    auto* field = new DateField;
    field->setObjectName(binder.dataset().name() + s(column));
    binder.bindDateField(field, s(column));
    return field;
}

// A time of day: hours and minutes on the 12-hour clock. The column holds
// it on the timestamps' first day; the day before stands for "none".
QWidget* ReferralPages::timeField(ColumnBinder& binder, const char* column) {
    auto* edit = new QDateTimeEdit;
    edit->setObjectName(binder.dataset().name() + s(column));
    edit->setDisplayFormat(s(datetext::timeFormat));
    edit->setMinimumDateTime(QDateTime(QDate(1899, 12, 29), QTime(0, 0)));
    edit->setSpecialValueText(s(" "));
    binder.bindDateTimeEdit(edit, s(column));
    return edit;
}

QWidget* ReferralPages::formPage(QWidget* diagnoses) {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(heading("REFFERAL HEALTH CARE INSTITUTION"));
    auto* form = new QFormLayout;
    ColumnBinder& f = *m_form;
    form->addRow(s("Date and Time of Reffered "),
                 inRow({dateField(f, "RFDATE"), timeField(f, "RFTIME")}));
    form->addRow(s("Date and Time of Receipt"),
                 inRow({dateField(f, "RHCIRECEIPTDATE"), timeField(f, "RHCIRECEIPTTIME")}));
    form->addRow(s("PhilHealth Accreditation No of HCI"), textField(f, "RHCIHCIPHICNO"));
    // Short text areas: the diagnosis list below needs the room.
    for (const auto& [caption, column] : {std::pair{"Name of Health Care Institution", "RHCIHCI"},
                                          std::pair{"Address of HCI", "RHCCIADDRESS"}}) {
        QWidget* area = memo(f, column);
        area->setMaximumHeight(70);
        form->addRow(s(caption), area);
    }
    form->addRow(s("Name of Receiving Physician"), textField(f, "RHCIRECIEVINGPHYSCIAN"));
    form->addRow(s("Name of Nurse on Duty"), textField(f, "RHCINURSE"));
    layout->addLayout(form);
    // The list names itself "Diagnosis / ICD 10 Code".
    layout->addWidget(diagnoses, 1);
    return page;
}

QWidget* ReferralPages::letterPage() {
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    auto* copy = new QPushButton(s("Copy Info from CF4"));
    copy->setObjectName(s("copy_qry_refLetter"));
    connectGuarded(m_dialogs, copy, &QPushButton::clicked, copy, [this] {
        commit();
        m_referrals.copyFromCf4();
    });
    layout->addWidget(inRow({heading("REFFERAL LETTER"), copy}));
    auto* form = new QFormLayout;
    ColumnBinder& l = *m_letter;
    form->addRow(s("Reffered To"), memo(l, "REFFEREDTO"));
    form->addRow(s("Address"), memo(l, "REFFEREDADDRESS"));
    form->addRow(s("Reffered Date"), dateField(l, "REFFEREDDATE"));
    form->addRow(s("Physical Examination"), memo(l, "PHYSICALEXAMINATION"));
    form->addRow(s("History of Present Illness"), memo(l, "HISTORYOFPRESENTILLNESS"));
    form->addRow(s("Course in the ward"), memo(l, "COURSEINTHEWARD"));
    form->addRow(s("Medicines Given"), memo(l, "MEDICATIONGIVEN"));
    form->addRow(s("Laboratory Physical Examination"), memo(l, "LABORATORYEXAMINATION"));
    form->addRow(s("Final Diagnosis"), memo(l, "FINALDIAGNOSIS"));
    form->addRow(s("Latest Physical Examination"), memo(l, "LATESTPHYSICALEXAMINATION"));
    form->addRow(s("Plans"), memo(l, "PLANS"));
    form->addRow(s("Reason for Refferal"), memo(l, "REASONFORREFFERAL"));
    form->addRow(s("Reffered By"), textField(l, "REFFEREDBY"));
    layout->addLayout(form);
    return scrolling(content);
}

} // namespace kelvor
