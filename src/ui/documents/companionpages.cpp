/*
 * Builds the document pages numbered 6 to 12 and binds their controls to six ColumnBinders, one on
 * each document's dataset plus one on the stay for the chief complaint. Most of a page is a table
 * of PageCell laid out by placeCells; section and grid put a table in a titled box or a bare grid,
 * while the OB history table, the follow-up visits and the postpartum care are built in loops over
 * generated column names. commit writes every binder back, and each copy button commits before
 * copying from the CF4. The CF3 page also follows which of its fields the clinical summary fills
 * and how wide the temperature column is.
 */
#include "ui/documents/companionpages.h"

#include "base/datetext.h"
#include "base/literal.h"
#include "data/dataset.h"
#include "documents/companiondocuments.h"
#include "ui/base/datefield.h"
#include "ui/base/guarded.h"
#include "ui/base/pagecells.h"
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

CompanionPages::CompanionPages(CompanionDocuments& documents, Dataset& stay, Dialogs& dialogs,
                               CharacterCheck check, QObject* parent)
    : QObject(parent)
    , m_documents(documents)
    , m_dialogs(dialogs)
    , m_check(std::move(check)) {
    // Each binder is parented to this object and given the same character check, so every page's
    // controls apply the same check.
    const auto binder = [this](Dataset& rows) {
        auto* result = new ColumnBinder(rows, m_dialogs, this);
        result->setCharacterCheck(m_check);
        return result;
    };
    m_dischargeSummary = binder(documents.document(DocumentMode::DischargeSummary)->rows());
    // The chief complaint is bound to the stay's row, not the discharge summary's, though it shows
    // on the discharge summary's page.
    m_chiefComplaint = binder(stay);
    m_medicalAbstract = binder(documents.document(DocumentMode::MedicalAbstract)->rows());
    m_clinicalRecord = binder(documents.document(DocumentMode::ClinicalRecord)->rows());
    m_obHistory = binder(documents.document(DocumentMode::ObHistory)->rows());
    m_cf3 = binder(documents.document(DocumentMode::Cf3)->rows());
}

// The numbers match binderOfPage's; any other gives nullptr. Pages 7, 11 and 12 are put in a
// scroll area, so they scroll when the window is smaller than they are.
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

// The stay's binder is listed too, so commit also writes the chief complaint.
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
    // With no control for the column yet, or one that is not a memo, the count is 0.
    const auto* edit = qobject_cast<const QPlainTextEdit*>(memo);
    if (!edit)
        return 0;
    int lines = 0;
    // Counts the lines as laid out, wrapped ones included, so the result depends on the memo's
    // current width.
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
        // A line break that ends the text opens no line of its own, as a
        // memo's lines count them.
        if (!block.next().isValid() && block.text().isEmpty())
            break;
        // A block the memo has not laid out yet counts as one line.
        const int shown = block.layout() ? block.layout()->lineCount() : 0;
        // Example: "ab\ncd\n" makes the blocks "ab", "cd" and an empty last one; the last is
        // skipped, so two unwrapped lines give 2.
        lines += shown > 0 ? shown : 1;
    }
    return lines;
}

// Pages 9 and 10 share the clinical record's binder and pages 11 and 12 the CF3's, as page builds
// them.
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
    // The dataset's name in the object name tells each page's copy button apart.
    button->setObjectName(s("copy_") + m_documents.document(DocumentMode(mode))->rows().name());
    connectGuarded(m_dialogs, button, &QPushButton::clicked, button, [this, mode] {
        // Committed first, so what was typed is stored before the copy runs.
        commit();
        // documentStored goes out only when the copy reports success.
        if (m_documents.copyFromCf4(DocumentMode(mode)))
            emit documentStored(m_documents.document(DocumentMode(mode))->rows().name());
    });
    auto* row = new QWidget;
    // The button sits at the left of its own row with a stretch after it, so it keeps its natural
    // width across the grid's two columns.
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(button);
    layout->addStretch(1);
    return row;
}

// --- Discharge Summary, Medical Abstract, PCR -------------------------------------

// The pages are described as tables of cells (what the paper form asks, the
// column that keeps it, where it stands) rather than Designer forms: every
// control needs the binder, the character guard and the dataset-qualified
// name that a form file cannot give, and a cell reads against the paper
// form line by line. What a page does beyond showing and binding (the CF3's
// copied fields, the temperature boxes' width) stays in code beside its table.

namespace {

// Fields in order: kind, column, caption, row, col, rowSpan, colSpan, upperCase. The copy button
// takes row 0; the chief complaint takes row 1, column 0, with the lab findings beside it, and row
// 2 holds the clinical history and the course in the ward.
const PageCell dischargeSummaryCells[] = {
    {PageCell::Memo, "BRIEFCLINICALHISTORY", "2. BRIEF CLINICAL HISTORY && PERTINENT P.E.", 2, 0, 1,
     1, true},
    {PageCell::Memo, "PERTINENTLABFINDINGS",
     "3. PERTINENT LAB FINDINGS (X-RAY, ECG, AND OTHER DIAGNOSTIC PROCEDURE", 1, 1, 1, 1, true},
    {PageCell::Memo, "COURSEINTHEWARD", "4. COURSE IN THE WARD", 2, 1, 1, 1, true},
};
const PageCell chiefComplaintCell[] = {
    {PageCell::Memo, "CHIEFCOMPLAINT", "1. CHIEF COMPLAINT(S)", 1, 0, 1, 1, true},
};

} // namespace

QWidget* CompanionPages::dischargeSummaryPage() {
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    layout->addWidget(copyButton(int(DocumentMode::DischargeSummary)), 0, 0, 1, 2);
    // Two BoundControls fill one grid: the chief complaint from the stay's binder, the rest from
    // the discharge summary's.
    BoundControls stay(*m_chiefComplaint, m_dialogs);
    placeCells(layout, stay, chiefComplaintCell);
    BoundControls controls(*m_dischargeSummary, m_dialogs);
    placeCells(layout, controls, dischargeSummaryCells);
    // Row 2 gets twice the spare height row 1 gets.
    layout->setRowStretch(1, 1);
    layout->setRowStretch(2, 2);
    return page;
}

namespace {

// Four down the left, three down the right.
const PageCell medicalAbstractCells[] = {
    {PageCell::Memo, "BRIEFHISTORY", "1. BRIEF HISTORY", 2, 0},
    {PageCell::Memo, "PHYSICALASSESSMENT", "2. PHYSICAL ASSESSMENT", 3, 0},
    {PageCell::Memo, "IMPRESSION", "3. IMPRESSION", 4, 0},
    {PageCell::Memo, "MEDICATION", "4. MEDICATION", 5, 0},
    {PageCell::Memo, "PATPROCEDURE", "5. PROCEDURES", 2, 1},
    {PageCell::Memo, "FINALDIAGNOSIS", "6. FINAL DIAGNOSIS", 3, 1},
    {PageCell::Memo, "RECOMMENDATION", "7. RECOMMENDATION", 4, 1},
};

} // namespace

QWidget* CompanionPages::medicalAbstractPage() {
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    layout->addWidget(copyButton(int(DocumentMode::MedicalAbstract)), 0, 0, 1, 2);
    // The caption is made 1.2 times its bold label's size, e.g. 10 points become 12.
    auto* order = boldLabel("ORDER OF RECORDING");
    QFont font = order->font();
    font.setPointSizeF(font.pointSizeF() * 1.2);
    order->setFont(font);
    layout->addWidget(order, 1, 0, 1, 2);
    BoundControls controls(*m_medicalAbstract, m_dialogs);
    placeCells(layout, controls, medicalAbstractCells);
    // Rows 2 to 5 hold the memos and share the height; row 5 has only the left column's memo.
    for (int row = 2; row <= 5; ++row)
        layout->setRowStretch(row, 1);
    return page;
}

namespace {

// Row 0 is left to the copy button placed by clinicalRecordPage1.
const PageCell clinicalRecordCells[] = {
    {PageCell::Memo, "PASTMEDHISTORY", "Past Medical History", 1, 0},
    {PageCell::Memo, "FAMHISTORY", "Family History", 2, 0},
    {PageCell::Memo, "OBSHISTORY", "OB-Gyne/Pediatric/Surgical History", 3, 0},
    {PageCell::Memo, "NUTSTATUS", "Nutritional Status", 1, 1},
    {PageCell::Memo, "IMMUNIZATIONS", "Immunizations", 2, 1},
    {PageCell::Memo, "CHIEFCOMP", "Chief Complaint", 3, 1},
};

} // namespace

QWidget* CompanionPages::clinicalRecordPage1() {
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    layout->addWidget(copyButton(int(DocumentMode::ClinicalRecord)), 0, 0, 1, 2);
    BoundControls controls(*m_clinicalRecord, m_dialogs);
    placeCells(layout, controls, clinicalRecordCells);
    for (int row = 1; row <= 3; ++row)
        layout->setRowStretch(row, 1);
    return page;
}

namespace {

// Starts at row 0, since this page has no copy button, and spans both columns.
const PageCell presentIllnessCell[] = {
    {PageCell::Memo, "NOI", "Brief History of Present Illness/Medico Legal Case", 0, 0, 1, 2},
};
// A Field takes two grid columns, caption then field, hence the columns stepping by 2; these are
// kept in capitals.
const PageCell clinicalRecordVitals[] = {
    {PageCell::Field, "BP", "BP", 0, 0, 1, 1, true},
    {PageCell::Field, "HR", "HR", 0, 2, 1, 1, true},
    {PageCell::Field, "RR", "RR", 0, 4, 1, 1, true},
    {PageCell::Field, "TEMP", "TEMP", 0, 6, 1, 1, true},
    {PageCell::Field, "WT", "WT", 0, 8, 1, 1, true},
    {PageCell::Field, "HT", "HT", 0, 10, 1, 1, true},
};
// Row 2, under the vital signs box placed at row 1.
const PageCell assessmentCells[] = {
    {PageCell::Memo, "PAINASSESS", "Pain Assessment (if applicable)", 2, 0},
    {PageCell::Memo, "NEUROEXAM", "Neurologic Exam (if applicable)", 2, 1},
};

} // namespace

QWidget* CompanionPages::clinicalRecordPage2() {
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    BoundControls controls(*m_clinicalRecord, m_dialogs);
    placeCells(layout, controls, presentIllnessCell);
    // In a box of its own so section can share the box's width among the six fields.
    layout->addWidget(section("Vital Signs", controls, clinicalRecordVitals), 1, 0, 1, 2);
    placeCells(layout, controls, assessmentCells);
    layout->setRowStretch(0, 1);
    layout->setRowStretch(2, 1);
    return page;
}

// --- OB History and Physical Examination ------------------------------------------

namespace {

// One field per row, each caption in column 0 and its field in column 1.
const PageCell obPresent[] = {
    {PageCell::Field, "LMP", "LMP:", 0, 0, 1, 1, true},
    {PageCell::Field, "EDC", "EDC:", 1, 0, 1, 1, true},
    {PageCell::Field, "AOG", "AOG:", 2, 0, 1, 1, true},
};
// The heading spans the six columns of the fields under it; each FieldUnder puts its caption in
// row 1 and its field in row 2.
const PageCell obScore[] = {
    {PageCell::Heading, nullptr, "SCORE", 0, 0, 1, 6},
    {PageCell::FieldUnder, "GRAVIDA", "G (GRAVIDA)", 1, 0, 1, 1, true},
    {PageCell::FieldUnder, "PARAGRAVIDA", "P (PARAGRAVIDA)", 1, 1, 1, 1, true},
    {PageCell::FieldUnder, "FULLTERM", "F (FULL TERM)", 1, 2, 1, 1, true},
    {PageCell::FieldUnder, "PREMATURE", "P (PREMATURE)", 1, 3, 1, 1, true},
    {PageCell::FieldUnder, "ABORTION", "A (ABORTION)", 1, 4, 1, 1, true},
    {PageCell::FieldUnder, "LIVING", "L (CHILDREN ALIVE)", 1, 5, 1, 1, true},
};
// Each memo has a fixed height of 110, and these three keep the case as typed.
const PageCell obStories[] = {
    {PageCell::Memo, "HISTORYOFPRESENTILLNESS", "HISTORY OF PRESENT ILLNESS", 0, 0, 1, 1, false,
     110},
    {PageCell::Memo, "PRENATALHISTORY", "PRENATAL HISTORY", 0, 1, 1, 1, false, 110},
    {PageCell::Memo, "PHYSICALEXAM", "PHYSICAL EXAMINATION", 0, 2, 1, 1, false, 110},
};
// Unlike the clinical record's vitals these are not kept in capitals, and the weight goes to
// PATWEIGHT.
const PageCell obVitals[] = {
    {PageCell::Field, "BP", "BP:", 0, 0},
    {PageCell::Field, "HR", "HR:", 0, 2},
    {PageCell::Field, "RR", "RR:", 0, 4},
    {PageCell::Field, "TEMP", "TEMP:", 0, 6},
    {PageCell::Field, "PATWEIGHT", "WEIGHT:", 0, 8},
};
// Two rows of 80-high memos, four in the first row and three in the second.
const PageCell obFindings[] = {
    {PageCell::Memo, "SKIN", "SKIN:", 0, 0, 1, 1, true, 80},
    {PageCell::Memo, "HEENT", "HEENT:", 0, 1, 1, 1, true, 80},
    {PageCell::Memo, "CHEST", "CHEST/LUNGS:", 0, 2, 1, 1, true, 80},
    {PageCell::Memo, "CVS", "CARDIOVASCULAR:", 0, 3, 1, 1, true, 80},
    {PageCell::Memo, "ABDOMEN", "ABDOMEN:", 1, 0, 1, 1, true, 80},
    {PageCell::Memo, "GENITOURINARY", "GENITOURINARY:", 1, 1, 1, 1, true, 80},
    {PageCell::Memo, "EXTRMITIES", "EXTREMITIES:", 1, 2, 1, 1, true, 80},
};

} // namespace

QWidget* CompanionPages::obHistoryPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    BoundControls controls(*m_obHistory, m_dialogs);
    layout->addWidget(copyButton(int(DocumentMode::ObHistory)));

    auto* top = new QHBoxLayout;
    auto* dates = new QGridLayout;
    placeCells(dates, controls, obPresent);
    // The dates take one part of the top line's width and the score box three.
    top->addLayout(dates, 1);
    top->addWidget(section("OB", controls, obScore), 3);
    layout->addLayout(top);
    layout->addLayout(grid(controls, obStories));
    layout->addWidget(section("VITAL SIGNS", controls, obVitals));
    layout->addLayout(grid(controls, obFindings));
    layout->addWidget(obstetricHistoryTable(controls));
    return page;
}

// The five earlier pregnancies, a row each, the form's columns numbered by
// pregnancy (YEAR1 ... COMPLICATIONS5).
QWidget* CompanionPages::obstetricHistoryTable(BoundControls& controls) {
    auto* history = new QGroupBox(s("OB/HISTORY:"));
    auto* grid = new QGridLayout(history);
    const char* const headings[] = {
        "GRAVIDA",      "YEAR",         "PLACE OF CONFINEMENT", "AOG", "MANNER OF DELIVERY",
        "PRESENTATION", "COMPLICATIONS"};
    // Seven headings: the first over the G1 to G5 labels, the other six over the field columns.
    for (int c = 0; c < 7; ++c)
        grid->addWidget(boldLabel(headings[c]), 0, c);
    const char* const columns[] = {"YEAR",        "PLACEOFCONF",  "AOG",
                                   "MANNEROFDEL", "PRESENTATION", "COMPLICATIONS"};
    for (int n = 1; n <= 5; ++n) {
        grid->addWidget(new QLabel(s("G%1").arg(n)), n, 0);
        for (int c = 0; c < 6; ++c)
            grid->addWidget(controls.textField(s(columns[c]) + QString::number(n)), n, c + 1);
    }
    // Place of confinement and manner of delivery get twice the spare width.
    grid->setColumnStretch(2, 2);
    grid->setColumnStretch(4, 2);
    return history;
}

// A titled box of cells; the fields of a one-line box share its width.
QGroupBox* CompanionPages::section(const char* title, BoundControls& controls,
                                   std::span<const PageCell> cells) {
    auto* box = new QGroupBox(s(title));
    auto* layout = new QGridLayout(box);
    placeCells(layout, controls, cells);
    const bool oneLine =
        std::all_of(cells.begin(), cells.end(), [](const PageCell& cell) { return cell.row == 0; });
    if (oneLine) {
        for (const PageCell& cell : cells)
            layout->setColumnStretch(cell.col + 1, 1);
    }
    return box;
}

QGridLayout* CompanionPages::grid(BoundControls& controls, std::span<const PageCell> cells) {
    // Made without a parent; the caller adds it to a layout, which takes it over.
    auto* layout = new QGridLayout;
    placeCells(layout, controls, cells);
    return layout;
}

// --- CF3 ------------------------------------------------------------------------------

namespace {

// Rows 0 and 1 are check boxes across three columns; row 3 holds only a caption, the obstetric
// numbers placed beside it by clinicalHistory.
const PageCell clinicalCells[] = {
    {PageCell::Check, "CLIN_A", "a. Vital signs are normal", 0, 0, 1, 3},
    {PageCell::Check, "CLIN_B", "b. Ascertain the present Pregnancy is low-Risk", 1, 0, 1, 3},
    {PageCell::Label, nullptr, "c. Menstrual History", 2, 0},
    {PageCell::Date, "CLIN_C_LMP", "LMP", 2, 1},
    {PageCell::Field, "CLIN_C_AOM", "Age of Menarche", 2, 3},
    {PageCell::Label, nullptr, "d. Obstetric History", 3, 0},
};
const PageCell obstetricCells[] = {
    {PageCell::Field, "CLIN_GRAVIDA", "Gravidity", 0, 0},
    {PageCell::Field, "CLIN_PARITY", "Parity", 0, 2},
    {PageCell::Field, "CLIN_FULLTERM", "Full Term", 0, 4},
    {PageCell::Field, "CLIN_PREMATURE", "Premature", 0, 6},
    {PageCell::Field, "CLIN_ABORTION", "Abortion", 0, 8},
    {PageCell::Field, "CLIN_LIVING", "Living", 0, 10},
};
const PageCell obstetricRisks[] = {
    {PageCell::Check, "OB_A", "a. Multiple pregnancy", 0, 0},
    {PageCell::Check, "OB_B", "b. Ovarian cyst", 1, 0},
    {PageCell::Check, "OB_C", "c. Myoma uteri", 2, 0},
    {PageCell::Check, "OB_D", "d. Placenta previa", 0, 1},
    {PageCell::Check, "OB_E", "e. History of 3 miscarriages", 1, 1},
    {PageCell::Check, "OB_F", "f. History of stillbirth", 2, 1},
    {PageCell::Check, "OB_G", "g. History of pre-eclampsia", 0, 2},
    {PageCell::Check, "OB_H", "h. History of eclampsia", 1, 2},
    {PageCell::Check, "OB_I", "i. Premature contraction", 2, 2},
};
const PageCell medicalRisks[] = {
    {PageCell::Check, "MEDRISK_A", "a. Hypertension", 0, 0},
    {PageCell::Check, "MEDRISK_B", "b. Heart Disease", 1, 0},
    {PageCell::Check, "MEDRISK_C", "c. Diabetes", 2, 0},
    {PageCell::Check, "MEDRISK_D", "d. Thyroid Disorder", 3, 0},
    {PageCell::Check, "MEDRISK_E", "e. Obesity", 0, 1},
    {PageCell::Check, "MEDRISK_F", "f. Moderate to server asthma", 1, 1},
    {PageCell::Check, "MEDRISK_G", "g. Epilepsy", 2, 1},
    {PageCell::Check, "MEDRISK_H", "h. Renal disease", 3, 1},
    {PageCell::Check, "MEDRISK_I", "i. Bleeding disorders", 0, 2},
    {PageCell::Check, "MEDRISK_J", "j. History of previous cesarian section", 1, 2},
    {PageCell::Check, "MEDRISK_K", "k. History of uterine myomectomy", 2, 2},
};
const PageCell orientationCells[] = {
    {PageCell::Label, nullptr, "a. Orientation to MCP/Availment of Benefits", 0, 0},
};
// Row 1, under the orientation row.
const PageCell deliveryDateCells[] = {
    {PageCell::Label, nullptr, "b. Expected date of delivery", 1, 0},
    {PageCell::Date, "EXPDATEOFDEL", nullptr, 1, 1},
};

} // namespace

QWidget* CompanionPages::prenatalConsultationPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    ColumnBinder& c = *m_cf3;
    BoundControls controls(c, m_dialogs);

    auto* first = new QHBoxLayout;
    auto* initial = boldLabel("1. Initial Prenatal Consultation");
    // Kept on one line, beside the date field in the same row.
    initial->setWordWrap(false);
    first->addWidget(initial);
    first->addWidget(controls.dateField(s("IPC")));
    first->addStretch(1);
    layout->addLayout(first);

    layout->addWidget(clinicalHistory(controls));

    auto* risks = new QVBoxLayout;
    risks->addWidget(section("3. Obstetric risk factors", controls, obstetricRisks));
    risks->addWidget(section("4. Medical/Surgical risk factors", controls, medicalRisks));
    layout->addLayout(risks);

    auto* plan = new QGroupBox(s("6. Delivery Plan"));
    auto* planGrid = new QGridLayout(plan);
    placeCells(planGrid, controls, orientationCells);
    auto* orientation = new QWidget;
    // The container takes the column's control name and each button that name with its value
    // appended, e.g. the YES button ends in "Y".
    orientation->setObjectName(controls.controlName(s("DEVORIENTATION")));
    auto* orientationRow = new QHBoxLayout(orientation);
    orientationRow->setContentsMargins(0, 0, 0, 0);
    for (const auto& [caption, value] : {std::pair{"YES", "Y"}, std::pair{"NO", "N"}}) {
        auto* button = new QRadioButton(s(caption));
        button->setObjectName(controls.controlName(s("DEVORIENTATION")) + s(value));
        // Each button keeps the value that stands for it in the column, "Y" or "N", as a property.
        button->setProperty("value", s(value));
        orientationRow->addWidget(button);
    }
    c.bindChoice(orientation, s("DEVORIENTATION"));
    // Beside the orientation caption in column 0.
    planGrid->addWidget(orientation, 0, 1);
    placeCells(planGrid, controls, deliveryDateCells);
    // Column 2 takes the spare width, keeping the caption and choice at their natural widths.
    planGrid->setColumnStretch(2, 1);
    layout->addWidget(plan);

    layout->addWidget(followUpVisits(controls));
    layout->addStretch(1);
    return page;
}

// 2. Clinical history: the obstetric numbers follow the clinical summary.
QGroupBox* CompanionPages::clinicalHistory(BoundControls& controls) {
    ColumnBinder& c = controls.binder();
    auto* clinical = new QGroupBox(s("2. Clinical History and Physical Examination"));
    auto* clinicalGrid = new QGridLayout(clinical);
    placeCells(clinicalGrid, controls, clinicalCells);
    QGridLayout* obstetric = grid(controls, obstetricCells);
    for (const PageCell& cell : obstetricCells) {
        QWidget* field = c.control(s(cell.column));
        // The six fields are held to at least 60 pixels and left to their column's stretch, so
        // they share the width of the four grid columns they span.
        field->setMinimumWidth(60);
        field->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        obstetric->setColumnStretch(cell.col + 1, 1);
    }
    // Row 3, columns 1 to 4, beside the "d. Obstetric History" caption.
    clinicalGrid->addLayout(obstetric, 3, 1, 1, 4);
    // Each press of "CF3" copies these from the clinical summary over what
    // the CF3 holds: they show the summary's values and take no typing here,
    // where it would be replaced without a word.
    auto* copiedHint = new QLabel;
    copiedHint->setObjectName(s("copiedFromSummaryHint"));
    copiedHint->setWordWrap(true);
    clinicalGrid->addWidget(copiedHint, 4, 0, 1, 5);
    const auto followSummary = [this, copiedHint] {
        // Runs now and on each reset or row change of the CF3 dataset, so the read-only fields
        // follow the current row.
        const QStringList fromSummary = m_documents.cf3().columnsFromSummary();
        copiedHint->setText(m_documents.cf3().fromSummaryHint());
        for (const QString& column : Cf3Record::copiedColumns()) {
            auto* field = qobject_cast<QLineEdit*>(m_cf3->control(column));
            // A copied column with no line edit bound here is passed over.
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
    // copiedHint is the context, so these connections end with the page.
    connect(&c.dataset(), &Dataset::reset, copiedHint, followSummary);
    connect(&c.dataset(), &Dataset::rowChanged, copiedHint, followSummary);
    clinicalGrid->setColumnStretch(2, 1);
    clinicalGrid->setColumnStretch(4, 1);
    return clinical;
}

// 7. The follow-up consultations, the 2nd to the 12th.
QGroupBox* CompanionPages::followUpVisits(BoundControls& controls) {
    ColumnBinder& c = controls.binder();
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
    // Example: the first pass puts visits 2 to 7 in grid columns 1 to 6; the second puts 8 to 12
    // in columns 1 to 5, leaving column 6 empty.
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
            // The group caption takes a row of its own above the weight line.
            if (QByteArray(line.prefix) == "WEIGHT_")
                grid->addWidget(new QLabel(shownCaption("d. Weight && Vital Signs:")), row++, 0);
            auto* label = new QLabel(s(line.label));
            label->setWordWrap(true);
            grid->addWidget(label, row, 0);
            for (int k = from; k <= to; ++k) {
                // E.g. prefix "BP_" and visit 9 give the column "BP_9".
                const QByteArray column = QByteArray(line.prefix) + QByteArray::number(k);
                const QString name = QString::fromLatin1(column);
                // The pointers are compared, not the strings: only the first line's own prefix
                // matches, so that line gets date fields and the rest text fields.
                grid->addWidget(line.prefix == rows[0].prefix
                                    ? static_cast<QWidget*>(controls.dateField(name))
                                    : controls.textField(name),
                                row, k - from + 1);
            }
            ++row;
        }
        // An empty row at least 12 pixels high separates the two halves.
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
        // The width is TEMP_2's size in the dataset's field list, taken for every visit; with the
        // dataset closed or no such field the hint stays empty, e.g. a size of 1 gives "hold 1
        // character(s) each".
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
    // Only on reset: the width belongs to the table's fields, not to the current row.
    connect(&c.dataset(), &Dataset::reset, hint, explain);
    return visits;
}

namespace {

const PageCell deliveryDate[] = {
    {PageCell::Heading, nullptr, "8. Date and Time of Delivery", 0, 0},
    {PageCell::Date, "DELIVERYDATE", nullptr, 0, 1},
};
const PageCell outcomes[] = {
    {PageCell::Heading, nullptr, "9. Maternal Outcome", 1, 0},
    {PageCell::Field, "OBINDEX", "Obstetric Index", 2, 0},
    {PageCell::Field, "AOGBYLMP", "AOG by LMP", 2, 2},
    {PageCell::Field, "MANNEROFDELIVERY", "Manner of Delivery", 3, 0},
    {PageCell::Field, "PRESENTATION", "Presentation", 3, 2},
    {PageCell::Heading, nullptr, "10. Birth Outcome", 4, 0},
    {PageCell::Field, "FETALOUTCOME", "Fetal Outcome", 5, 0},
    {PageCell::Field, "SEX", "Sex", 5, 2},
    {PageCell::Field, "BIRTHWEIGHT", "Birth Weight (grm)", 6, 0},
    {PageCell::Field, "APGARSCORE", "APGAR Score", 6, 2},
    {PageCell::Heading, nullptr,
     "11. Scheduled Postpartum follow-up consultation 1 week after delivery", 7, 0, 1, 2},
    {PageCell::Date, "FOLLOWUPCONS", nullptr, 7, 2},
};

} // namespace

QWidget* CompanionPages::deliveryOutcomePage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    ColumnBinder& c = *m_cf3;
    BoundControls controls(c, m_dialogs);

    auto* outcome = new QGroupBox(s("A. DELIVERY OUTCOME"));
    auto* grid = new QGridLayout(outcome);
    placeCells(grid, controls, deliveryDate);
    // The delivery time is a date-time edit bound on its own, since PageCell has no kind for it.
    auto* time = new QDateTimeEdit;
    time->setObjectName(controls.controlName(s("DELIVERYTIME")));
    time->setDisplayFormat(s(datetext::dateTimeFormat));
    time->setMinimumDateTime(QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    // When the value equals the minimum date-time, the edit shows this blank text in its place.
    time->setSpecialValueText(s(" "));
    c.bindDateTimeEdit(time, s("DELIVERYTIME"));
    grid->addWidget(time, 0, 2);
    // The outcomes start at row 1, under the delivery date.
    placeCells(grid, controls, outcomes);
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
        // A caption shown on a row of its own above the item.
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
    int row = 1;
    for (const auto& item : items) {
        // E.g. "15. Counselling and Education" takes a row above "a. Breastfeeding and Nutrition".
        if (item.group)
            careGrid->addWidget(new QLabel(s(item.group)), row++, 0);
        auto* caption = new QLabel(s(item.caption));
        caption->setWordWrap(true);
        careGrid->addWidget(caption, row, 0);
        // The columns come from the prefix, e.g. "FAMPLANNING_DONE" and "FAMPLANNING_REMARKS".
        const QByteArray done = QByteArray(item.prefix) + "_DONE";
        const QByteArray remarks = QByteArray(item.prefix) + "_REMARKS";
        // The check box has no caption of its own; the item's label in column 0 stands for it.
        careGrid->addWidget(controls.checkBox(QString::fromLatin1(done), QString()), row, 1,
                            Qt::AlignCenter);
        QWidget* remark = controls.memo(QString::fromLatin1(remarks));
        // Each remark memo is held to 48 pixels high.
        remark->setMaximumHeight(48);
        careGrid->addWidget(remark, row, 2);
        ++row;
    }
    // The caption column takes two parts of the spare width and the remarks three; the check
    // boxes' column keeps its natural width.
    careGrid->setColumnStretch(0, 2);
    careGrid->setColumnStretch(2, 3);
    layout->addWidget(care);
    layout->addStretch(1);
    return page;
}

} // namespace kelvor
