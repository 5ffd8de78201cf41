#include "ui/documents/companionpages.h"

#include "base/datetext.h"
#include "base/literal.h"
#include "data/dataset.h"
#include "documents/companiondocuments.h"
#include "ui/base/datefield.h"
#include "ui/base/guarded.h"
#include "ui/base/textguard.h"
#include "ui/base/windowhelpers.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QVBoxLayout>

namespace kelvor {

namespace {

// A caption as the forms write it: a doubled ampersand shows as one.
QString shown(const char* text) {
    return s(text).replace(s("&&"), s("&"));
}

QLabel* boldLabel(const char* text) {
    auto* label = new QLabel(shown(text));
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

// A control under its bold label. A label with a buddy reads a doubled
// ampersand as one, as the forms' captions are written.
QWidget* labelled(const char* text, QWidget* control) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    QLabel* label = boldLabel(text);
    label->setText(s(text));
    label->setBuddy(control);
    layout->addWidget(label);
    layout->addWidget(control, 1);
    return box;
}

} // namespace

CompanionPages::CompanionPages(CompanionDocuments& documents, Dataset& stay, Dialogs& dialogs,
                               CharacterCheck check, QObject* parent)
    : QObject(parent)
    , m_documents(documents)
    , m_dialogs(dialogs)
    , m_check(std::move(check)) {
    const auto binder = [this](Dataset& rows) {
        auto* result = new ColumnBinder(rows, m_dialogs, this);
        result->setCharacterCheck(m_check);
        return result;
    };
    m_dischargeSummary = binder(documents.document(DocumentMode::DischargeSummary)->rows());
    m_chiefComplaint = binder(stay);
    m_medicalAbstract = binder(documents.document(DocumentMode::MedicalAbstract)->rows());
    m_clinicalRecord = binder(documents.document(DocumentMode::ClinicalRecord)->rows());
    m_obHistory = binder(documents.document(DocumentMode::ObHistory)->rows());
    m_cf3 = binder(documents.document(DocumentMode::Cf3)->rows());
}

QWidget* CompanionPages::page(int index) {
    switch (index) {
    case 6:
        return dischargeSummaryPage();
    case 7:
        return scrolling(obHistoryPage());
    case 8:
        return medicalAbstractPage();
    case 9:
        return clinicalRecordPage1();
    case 10:
        return clinicalRecordPage2();
    case 11:
        return scrolling(prenatalConsultationPage());
    case 12:
        return scrolling(deliveryOutcomePage());
    default:
        return nullptr;
    }
}

QList<ColumnBinder*> CompanionPages::binders() const {
    return {m_dischargeSummary, m_chiefComplaint, m_medicalAbstract,
            m_clinicalRecord,   m_obHistory,      m_cf3};
}

void CompanionPages::commit() {
    for (ColumnBinder* binder : binders())
        binder->commit();
}

int CompanionPages::courseInTheWardLines() const {
    const auto* memo = m_dischargeSummary->control(s("COURSEINTHEWARD"));
    const auto* edit = qobject_cast<const QPlainTextEdit*>(memo);
    if (!edit)
        return 0;
    int lines = 0;
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
        // A line break that ends the text opens no line of its own, as a
        // memo's lines count them.
        if (!block.next().isValid() && block.text().isEmpty())
            break;
        // A block the memo has not laid out yet counts as one line.
        const int shown = block.layout() ? block.layout()->lineCount() : 0;
        lines += shown > 0 ? shown : 1;
    }
    return lines;
}

ColumnBinder* CompanionPages::binderOfPage(int page) const {
    switch (page) {
    case 6:
        return m_dischargeSummary;
    case 7:
        return m_obHistory;
    case 8:
        return m_medicalAbstract;
    case 9:
    case 10:
        return m_clinicalRecord;
    case 11:
    case 12:
        return m_cf3;
    default:
        return nullptr;
    }
}

// --- Controls ------------------------------------------------------------------

QWidget* CompanionPages::copyButton(int mode) {
    auto* button = new QPushButton(s("Copy Info from CF4"));
    button->setObjectName(s("copy_") + m_documents.document(DocumentMode(mode))->rows().name());
    connectGuarded(m_dialogs, button, &QPushButton::clicked, button, [this, mode] {
        commit();
        if (m_documents.copyFromCf4(DocumentMode(mode)))
            emit documentStored(m_documents.document(DocumentMode(mode))->rows().name());
    });
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(button);
    layout->addStretch(1);
    return row;
}

// Controls are named as the dataset's field objects are (dataset and
// column: "qry_OBLMP"): the CF4's pages and several documents share column
// names.
QString CompanionPages::controlName(const ColumnBinder& binder, const char* column) {
    return binder.dataset().name() + s(column);
}

QWidget* CompanionPages::memo(ColumnBinder& binder, const char* column, bool upperCase) {
    auto* edit = new QPlainTextEdit;
    edit->setObjectName(controlName(binder, column));
    edit->setTabChangesFocus(true);
    binder.bindTextEdit(edit, s(column), upperCase);
    new TextGuard(edit, m_dialogs, false);
    return edit;
}

QWidget* CompanionPages::textField(ColumnBinder& binder, const char* column, bool upperCase) {
    auto* edit = new QLineEdit;
    edit->setObjectName(controlName(binder, column));
    binder.bindLineEdit(edit, s(column), upperCase);
    new TextGuard(edit, m_dialogs, false);
    return edit;
}

QWidget* CompanionPages::dateField(ColumnBinder& binder, const char* column) {
    auto* field = new DateField;
    field->setObjectName(controlName(binder, column));
    binder.bindDateField(field, s(column));
    return field;
}

QWidget* CompanionPages::checkBox(ColumnBinder& binder, const char* column, const char* caption) {
    auto* box = new QCheckBox(shown(caption));
    box->setObjectName(controlName(binder, column));
    binder.bindCheckBox(box, s(column));
    return box;
}

// --- Discharge Summary, Medical Abstract, PCR -------------------------------------

QWidget* CompanionPages::dischargeSummaryPage() {
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    layout->addWidget(copyButton(int(DocumentMode::DischargeSummary)), 0, 0, 1, 2);
    ColumnBinder& d = *m_dischargeSummary;
    layout->addWidget(
        labelled("1. CHIEF COMPLAINT(S)", memo(*m_chiefComplaint, "CHIEFCOMPLAINT", true)), 1, 0);
    layout->addWidget(labelled("2. BRIEF CLINICAL HISTORY && PERTINENT P.E.",
                               memo(d, "BRIEFCLINICALHISTORY", true)),
                      2, 0);
    layout->addWidget(labelled("3. PERTINENT LAB FINDINGS (X-RAY, ECG, AND OTHER DIAGNOSTIC "
                               "PROCEDURE",
                               memo(d, "PERTINENTLABFINDINGS", true)),
                      1, 1);
    layout->addWidget(labelled("4. COURSE IN THE WARD", memo(d, "COURSEINTHEWARD", true)), 2, 1);
    layout->setRowStretch(1, 1);
    layout->setRowStretch(2, 2);
    return page;
}

QWidget* CompanionPages::medicalAbstractPage() {
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    layout->addWidget(copyButton(int(DocumentMode::MedicalAbstract)), 0, 0, 1, 2);
    auto* order = boldLabel("ORDER OF RECORDING");
    QFont font = order->font();
    font.setPointSizeF(font.pointSizeF() * 1.2);
    order->setFont(font);
    layout->addWidget(order, 1, 0, 1, 2);
    ColumnBinder& m = *m_medicalAbstract;
    const struct {
        const char* label;
        const char* column;
    } memos[] = {
        {"1. BRIEF HISTORY", "BRIEFHISTORY"},    {"2. PHYSICAL ASSESSMENT", "PHYSICALASSESSMENT"},
        {"3. IMPRESSION", "IMPRESSION"},         {"4. MEDICATION", "MEDICATION"},
        {"5. PROCEDURES", "PATPROCEDURE"},       {"6. FINAL DIAGNOSIS", "FINALDIAGNOSIS"},
        {"7. RECOMMENDATION", "RECOMMENDATION"},
    };
    // Four down the left, three down the right.
    for (int i = 0; i < int(std::size(memos)); ++i) {
        layout->addWidget(labelled(memos[i].label, memo(m, memos[i].column)), 2 + i % 4, i / 4);
        layout->setRowStretch(2 + i % 4, 1);
    }
    return page;
}

QWidget* CompanionPages::clinicalRecordPage1() {
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    layout->addWidget(copyButton(int(DocumentMode::ClinicalRecord)), 0, 0, 1, 2);
    ColumnBinder& p = *m_clinicalRecord;
    const struct {
        const char* label;
        const char* column;
    } memos[] = {
        {"Past Medical History", "PASTMEDHISTORY"},
        {"Family History", "FAMHISTORY"},
        {"OB-Gyne/Pediatric/Surgical History", "OBSHISTORY"},
        {"Nutritional Status", "NUTSTATUS"},
        {"Immunizations", "IMMUNIZATIONS"},
        {"Chief Complaint", "CHIEFCOMP"},
    };
    for (int i = 0; i < int(std::size(memos)); ++i) {
        layout->addWidget(labelled(memos[i].label, memo(p, memos[i].column)), 1 + i % 3, i / 3);
        layout->setRowStretch(1 + i % 3, 1);
    }
    return page;
}

QWidget* CompanionPages::clinicalRecordPage2() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    ColumnBinder& p = *m_clinicalRecord;
    layout->addWidget(
        labelled("Brief History of Present Illness/Medico Legal Case", memo(p, "NOI")), 1);
    auto* vitals = new QGroupBox(s("Vital Signs"));
    auto* vitalsRow = new QHBoxLayout(vitals);
    for (const char* column : {"BP", "HR", "RR", "TEMP", "WT", "HT"}) {
        QWidget* field = textField(p, column, true);
        auto* label = new QLabel(s(column));
        label->setBuddy(field);
        vitalsRow->addWidget(label);
        vitalsRow->addWidget(field, 1);
    }
    layout->addWidget(vitals);
    auto* lower = new QHBoxLayout;
    lower->addWidget(labelled("Pain Assessment (if applicable)", memo(p, "PAINASSESS")));
    lower->addWidget(labelled("Neurologic Exam (if applicable)", memo(p, "NEUROEXAM")));
    layout->addLayout(lower, 1);
    return page;
}

// --- OB History and Physical Examination ------------------------------------------

QWidget* CompanionPages::obHistoryPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    ColumnBinder& o = *m_obHistory;
    layout->addWidget(copyButton(int(DocumentMode::ObHistory)));

    auto* top = new QHBoxLayout;
    auto* dates = new QGridLayout;
    const struct {
        const char* label;
        const char* column;
    } present[] = {{"LMP:", "LMP"}, {"EDC:", "EDC"}, {"AOG:", "AOG"}};
    for (int i = 0; i < 3; ++i) {
        QWidget* field = textField(o, present[i].column, true);
        auto* label = new QLabel(s(present[i].label));
        label->setBuddy(field);
        dates->addWidget(label, i, 0);
        dates->addWidget(field, i, 1);
    }
    top->addLayout(dates, 1);
    auto* score = new QGroupBox(s("OB"));
    auto* scoreGrid = new QGridLayout(score);
    scoreGrid->addWidget(boldLabel("SCORE"), 0, 0, 1, 6);
    const struct {
        const char* label;
        const char* column;
    } scores[] = {{"G (GRAVIDA)", "GRAVIDA"},    {"P (PARAGRAVIDA)", "PARAGRAVIDA"},
                  {"F (FULL TERM)", "FULLTERM"}, {"P (PREMATURE)", "PREMATURE"},
                  {"A (ABORTION)", "ABORTION"},  {"L (CHILDREN ALIVE)", "LIVING"}};
    for (int i = 0; i < 6; ++i) {
        QWidget* field = textField(o, scores[i].column, true);
        auto* label = new QLabel(s(scores[i].label));
        label->setBuddy(field);
        scoreGrid->addWidget(label, 1, i);
        scoreGrid->addWidget(field, 2, i);
    }
    top->addWidget(score, 3);
    layout->addLayout(top);

    auto* histories = new QHBoxLayout;
    const struct {
        const char* label;
        const char* column;
    } stories[] = {{"HISTORY OF PRESENT ILLNESS", "HISTORYOFPRESENTILLNESS"},
                   {"PRENATAL HISTORY", "PRENATALHISTORY"},
                   {"PHYSICAL EXAMINATION", "PHYSICALEXAM"}};
    for (const auto& story : stories) {
        QWidget* edit = memo(o, story.column);
        edit->setFixedHeight(110);
        histories->addWidget(labelled(story.label, edit));
    }
    layout->addLayout(histories);

    auto* vitals = new QGroupBox(s("VITAL SIGNS"));
    auto* vitalsRow = new QHBoxLayout(vitals);
    const struct {
        const char* label;
        const char* column;
    } signs[] = {
        {"BP:", "BP"}, {"HR:", "HR"}, {"RR:", "RR"}, {"TEMP:", "TEMP"}, {"WEIGHT:", "PATWEIGHT"}};
    for (const auto& sign : signs) {
        QWidget* field = textField(o, sign.column);
        auto* label = new QLabel(s(sign.label));
        label->setBuddy(field);
        vitalsRow->addWidget(label);
        vitalsRow->addWidget(field, 1);
    }
    layout->addWidget(vitals);

    auto* systems = new QGridLayout;
    const struct {
        const char* label;
        const char* column;
    } findings[] = {{"SKIN:", "SKIN"},
                    {"HEENT:", "HEENT"},
                    {"CHEST/LUNGS:", "CHEST"},
                    {"CARDIOVASCULAR:", "CVS"},
                    {"ABDOMEN:", "ABDOMEN"},
                    {"GENITOURINARY:", "GENITOURINARY"},
                    {"EXTREMITIES:", "EXTRMITIES"}};
    for (int i = 0; i < int(std::size(findings)); ++i) {
        QWidget* edit = memo(o, findings[i].column, true);
        edit->setFixedHeight(80);
        systems->addWidget(labelled(findings[i].label, edit), i / 4, i % 4);
    }
    layout->addLayout(systems);

    auto* history = new QGroupBox(s("OB/HISTORY:"));
    auto* grid = new QGridLayout(history);
    const char* const headings[] = {
        "GRAVIDA",      "YEAR",         "PLACE OF CONFINEMENT", "AOG", "MANNER OF DELIVERY",
        "PRESENTATION", "COMPLICATIONS"};
    for (int c = 0; c < 7; ++c)
        grid->addWidget(boldLabel(headings[c]), 0, c);
    const char* const columns[] = {"YEAR",        "PLACEOFCONF",  "AOG",
                                   "MANNEROFDEL", "PRESENTATION", "COMPLICATIONS"};
    for (int n = 1; n <= 5; ++n) {
        grid->addWidget(new QLabel(s("G%1").arg(n)), n, 0);
        for (int c = 0; c < 6; ++c) {
            const QByteArray column = QByteArray(columns[c]) + QByteArray::number(n);
            grid->addWidget(textField(o, column.constData()), n, c + 1);
        }
    }
    grid->setColumnStretch(2, 2);
    grid->setColumnStretch(4, 2);
    layout->addWidget(history);
    return page;
}

// --- CF3 ------------------------------------------------------------------------------

QWidget* CompanionPages::prenatalConsultationPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    ColumnBinder& c = *m_cf3;

    auto* first = new QHBoxLayout;
    auto* initial = boldLabel("1. Initial Prenatal Consultation");
    initial->setWordWrap(false);
    first->addWidget(initial);
    first->addWidget(dateField(c, "IPC"));
    first->addStretch(1);
    layout->addLayout(first);

    auto* clinical = new QGroupBox(s("2. Clinical History and Physical Examination"));
    auto* clinicalGrid = new QGridLayout(clinical);
    clinicalGrid->addWidget(checkBox(c, "CLIN_A", "a. Vital signs are normal"), 0, 0, 1, 3);
    clinicalGrid->addWidget(checkBox(c, "CLIN_B", "b. Ascertain the present Pregnancy is low-Risk"),
                            1, 0, 1, 3);
    clinicalGrid->addWidget(new QLabel(s("c. Menstrual History")), 2, 0);
    clinicalGrid->addWidget(new QLabel(s("LMP")), 2, 1);
    clinicalGrid->addWidget(dateField(c, "CLIN_C_LMP"), 2, 2);
    clinicalGrid->addWidget(new QLabel(s("Age of Menarche")), 2, 3);
    clinicalGrid->addWidget(textField(c, "CLIN_C_AOM"), 2, 4);
    clinicalGrid->addWidget(new QLabel(s("d. Obstetric History")), 3, 0);
    auto* obstetric = new QHBoxLayout;
    const struct {
        const char* label;
        const char* column;
    } history[] = {{"Gravidity", "CLIN_GRAVIDA"},  {"Parity", "CLIN_PARITY"},
                   {"Full Term", "CLIN_FULLTERM"}, {"Premature", "CLIN_PREMATURE"},
                   {"Abortion", "CLIN_ABORTION"},  {"Living", "CLIN_LIVING"}};
    for (const auto& item : history) {
        QWidget* field = textField(c, item.column);
        field->setMinimumWidth(60);
        field->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        auto* label = new QLabel(s(item.label));
        label->setBuddy(field);
        obstetric->addWidget(label);
        obstetric->addWidget(field, 1);
    }
    clinicalGrid->addLayout(obstetric, 3, 1, 1, 4);
    // Each press of "CF3" copies these from the clinical summary over what
    // the CF3 holds: they show the summary's values and take no typing here,
    // where it would be replaced without a word.
    auto* copiedHint = new QLabel;
    copiedHint->setObjectName(s("copiedFromSummaryHint"));
    copiedHint->setWordWrap(true);
    clinicalGrid->addWidget(copiedHint, 4, 0, 1, 5);
    const auto followSummary = [this, copiedHint] {
        const QStringList fromSummary = m_documents.cf3().columnsFromSummary();
        copiedHint->setText(m_documents.cf3().fromSummaryHint());
        for (const QString& column : Cf3Record::copiedColumns()) {
            auto* field = qobject_cast<QLineEdit*>(m_cf3->control(column));
            if (!field)
                continue;
            const bool copied = fromSummary.contains(column);
            field->setReadOnly(copied);
            field->setToolTip(copied ? copiedHint->text() : QString());
            // On the window's ground, so it does not look like a field to type in.
            QPalette palette;
            if (copied) {
                palette = copiedHint->palette();
                palette.setColor(QPalette::Base, palette.color(QPalette::Window));
            }
            field->setPalette(palette);
        }
    };
    followSummary();
    connect(&c.dataset(), &Dataset::reset, copiedHint, followSummary);
    connect(&c.dataset(), &Dataset::rowChanged, copiedHint, followSummary);
    clinicalGrid->setColumnStretch(2, 1);
    clinicalGrid->setColumnStretch(4, 1);
    layout->addWidget(clinical);

    auto* risks = new QVBoxLayout;
    auto* obRisks = new QGroupBox(s("3. Obstetric risk factors"));
    auto* obGrid = new QGridLayout(obRisks);
    const char* const obCaptions[] = {"a. Multiple pregnancy",
                                      "b. Ovarian cyst",
                                      "c. Myoma uteri",
                                      "d. Placenta previa",
                                      "e. History of 3 miscarriages",
                                      "f. History of stillbirth",
                                      "g. History of pre-eclampsia",
                                      "h. History of eclampsia",
                                      "i. Premature contraction"};
    for (int i = 0; i < 9; ++i) {
        const QByteArray column = "OB_" + QByteArray(1, char('A' + i));
        obGrid->addWidget(checkBox(c, column.constData(), obCaptions[i]), i % 3, i / 3);
    }
    risks->addWidget(obRisks);
    auto* medicalRisks = new QGroupBox(s("4. Medical/Surgical risk factors"));
    auto* medicalGrid = new QGridLayout(medicalRisks);
    const char* const medicalCaptions[] = {"a. Hypertension",
                                           "b. Heart Disease",
                                           "c. Diabetes",
                                           "d. Thyroid Disorder",
                                           "e. Obesity",
                                           "f. Moderate to server asthma",
                                           "g. Epilepsy",
                                           "h. Renal disease",
                                           "i. Bleeding disorders",
                                           "j. History of previous cesarian section",
                                           "k. History of uterine myomectomy"};
    for (int i = 0; i < 11; ++i) {
        const QByteArray column = "MEDRISK_" + QByteArray(1, char('A' + i));
        medicalGrid->addWidget(checkBox(c, column.constData(), medicalCaptions[i]), i % 4, i / 4);
    }
    risks->addWidget(medicalRisks);
    layout->addLayout(risks);

    auto* plan = new QGroupBox(s("6. Delivery Plan"));
    auto* planGrid = new QGridLayout(plan);
    planGrid->addWidget(new QLabel(s("a. Orientation to MCP/Availment of Benefits")), 0, 0);
    auto* orientation = new QWidget;
    orientation->setObjectName(controlName(c, "DEVORIENTATION"));
    auto* orientationRow = new QHBoxLayout(orientation);
    orientationRow->setContentsMargins(0, 0, 0, 0);
    for (const auto& [caption, value] : {std::pair{"YES", "Y"}, std::pair{"NO", "N"}}) {
        auto* button = new QRadioButton(s(caption));
        button->setObjectName(controlName(c, "DEVORIENTATION") + s(value));
        button->setProperty("value", s(value));
        orientationRow->addWidget(button);
    }
    c.bindChoice(orientation, s("DEVORIENTATION"));
    planGrid->addWidget(orientation, 0, 1);
    planGrid->addWidget(new QLabel(s("b. Expected date of delivery")), 1, 0);
    planGrid->addWidget(dateField(c, "EXPDATEOFDEL"), 1, 1);
    planGrid->setColumnStretch(2, 1);
    layout->addWidget(plan);

    auto* visits = new QGroupBox(s("7. Follow-up Prenatal Consultation"));
    auto* grid = new QGridLayout(visits);
    const char* const ordinals[] = {"2nd", "3rd", "4th",  "5th",  "6th", "7th",
                                    "8th", "9th", "10th", "11th", "12th"};
    const struct {
        const char* label;
        const char* prefix;
    } rows[] = {{"b. Date of visits (mm/dd/yyyy)", "DOV_"},
                {"c. AOG in weeks", "AOG_"},
                {"d.1. Weight", "WEIGHT_"},
                {"d.2 Cardiac Rate", "CARDIAC_"},
                {"d.3 Respiratory Rate", "RESPRATE_"},
                {"d.4. Blood Pressure", "BP_"},
                {"d.5. Temperature", "TEMP_"}};
    // Eleven visits do not fit a ward screen's width side by side: the 2nd
    // to the 7th come first, the 8th to the 12th under them.
    int row = 0;
    for (const auto& [from, to] : {std::pair{2, 7}, std::pair{8, 12}}) {
        auto* numbers = new QLabel(s("a. Prenatal Consultation No."));
        numbers->setWordWrap(true);
        grid->addWidget(numbers, row, 0);
        for (int k = from; k <= to; ++k) {
            auto* label = boldLabel(ordinals[k - 2]);
            label->setAlignment(Qt::AlignCenter);
            grid->addWidget(label, row, k - from + 1);
        }
        ++row;
        for (const auto& line : rows) {
            if (QByteArray(line.prefix) == "WEIGHT_")
                grid->addWidget(new QLabel(shown("d. Weight && Vital Signs:")), row++, 0);
            auto* label = new QLabel(s(line.label));
            label->setWordWrap(true);
            grid->addWidget(label, row, 0);
            for (int k = from; k <= to; ++k) {
                const QByteArray column = QByteArray(line.prefix) + QByteArray::number(k);
                grid->addWidget(line.prefix == rows[0].prefix ? dateField(c, column.constData())
                                                              : textField(c, column.constData()),
                                row, k - from + 1);
            }
            ++row;
        }
        grid->setRowMinimumHeight(row++, 12);
    }
    grid->setColumnMinimumWidth(0, 200);
    for (int column = 1; column <= 6; ++column)
        grid->setColumnStretch(column, 1);
    // The hospital's table keeps one character of each visit's temperature;
    // the fields take no more, and say so.
    auto* hint = new QLabel;
    hint->setObjectName(s("temperatureHint"));
    hint->setWordWrap(true);
    grid->addWidget(hint, row, 0, 1, 7);
    const auto explain = [&c, hint] {
        const Dataset& rows = c.dataset();
        const int index = rows.isOpen() ? rows.fieldIndex(s("TEMP_2")) : -1;
        const int width = index >= 0 ? rows.fields().at(index).size : 0;
        hint->setText(width > 0 ? s("The temperature boxes hold %1 character(s) each, as the "
                                    "hospital's CF3 table stores them.")
                                      .arg(width)
                                : QString());
        for (int k = 2; k <= 12; ++k) {
            if (QWidget* temperature = c.control(s("TEMP_%1").arg(k)))
                temperature->setToolTip(hint->text());
        }
    };
    explain();
    connect(&c.dataset(), &Dataset::reset, hint, explain);
    layout->addWidget(visits);
    layout->addStretch(1);
    return page;
}

QWidget* CompanionPages::deliveryOutcomePage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    ColumnBinder& c = *m_cf3;

    auto* outcome = new QGroupBox(s("A. DELIVERY OUTCOME"));
    auto* grid = new QGridLayout(outcome);
    grid->addWidget(boldLabel("8. Date and Time of Delivery"), 0, 0);
    grid->addWidget(dateField(c, "DELIVERYDATE"), 0, 1);
    auto* time = new QDateTimeEdit;
    time->setObjectName(controlName(c, "DELIVERYTIME"));
    time->setDisplayFormat(s(datetext::dateTimeFormat));
    time->setMinimumDateTime(QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    time->setSpecialValueText(s(" "));
    c.bindDateTimeEdit(time, s("DELIVERYTIME"));
    grid->addWidget(time, 0, 2);

    const struct {
        const char* heading;
        const char* labels[4];
        const char* columns[4];
    } groups[] = {
        {"9. Maternal Outcome",
         {"Obstetric Index", "AOG by LMP", "Manner of Delivery", "Presentation"},
         {"OBINDEX", "AOGBYLMP", "MANNEROFDELIVERY", "PRESENTATION"}},
        {"10. Birth Outcome",
         {"Fetal Outcome", "Sex", "Birth Weight (grm)", "APGAR Score"},
         {"FETALOUTCOME", "SEX", "BIRTHWEIGHT", "APGARSCORE"}},
    };
    int row = 1;
    for (const auto& group : groups) {
        grid->addWidget(boldLabel(group.heading), row++, 0);
        for (int i = 0; i < 4; ++i) {
            QWidget* field = textField(c, group.columns[i]);
            auto* label = new QLabel(s(group.labels[i]));
            label->setBuddy(field);
            grid->addWidget(label, row, 2 * (i % 2));
            grid->addWidget(field, row, 2 * (i % 2) + 1);
            row += i % 2;
        }
    }
    grid->addWidget(
        boldLabel("11. Scheduled Postpartum follow-up consultation 1 week after delivery"), row, 0,
        1, 2);
    grid->addWidget(dateField(c, "FOLLOWUPCONS"), row, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    layout->addWidget(outcome);

    auto* care = new QGroupBox(s("B. POSTPARTUM CARE"));
    auto* careGrid = new QGridLayout(care);
    careGrid->addWidget(boldLabel("DONE"), 0, 1);
    careGrid->addWidget(boldLabel("REMARKS"), 0, 2);
    const struct {
        const char* caption;
        const char* prefix;
        const char* group; // a heading above the item, or null
    } items[] = {
        {"13. Perineal wound care", "PERINEALWOUNDCARE", nullptr},
        {"14. Signs of Maternal Postpartum Complications", "SIGNSOFPOSTPARTUM", nullptr},
        {"a. Breastfeeding and Nutrition", "BREASTFEEDING", "15. Counselling and Education"},
        {"b. Family Planning", "FAMPLANNING", nullptr},
        {"16. Provided family planning service to patient (as requested by pt.)", "PROVFAMPLANNING",
         nullptr},
        {"17. Referred to partner physician for Voluntary Surgical Sterilization (as requested "
         "by pt.)",
         "REFERREDTOPHYSICIAN", nullptr},
        {"18. Schedule the next postpartum follow-up", "SCHEDOFFOLLOWUP", nullptr},
    };
    row = 1;
    for (const auto& item : items) {
        if (item.group)
            careGrid->addWidget(new QLabel(s(item.group)), row++, 0);
        auto* caption = new QLabel(s(item.caption));
        caption->setWordWrap(true);
        careGrid->addWidget(caption, row, 0);
        const QByteArray done = QByteArray(item.prefix) + "_DONE";
        const QByteArray remarks = QByteArray(item.prefix) + "_REMARKS";
        careGrid->addWidget(checkBox(c, done.constData(), ""), row, 1, Qt::AlignCenter);
        QWidget* remark = memo(c, remarks.constData());
        remark->setMaximumHeight(48);
        careGrid->addWidget(remark, row, 2);
        ++row;
    }
    careGrid->setColumnStretch(0, 2);
    careGrid->setColumnStretch(2, 3);
    layout->addWidget(care);
    layout->addStretch(1);
    return page;
}

} // namespace kelvor
