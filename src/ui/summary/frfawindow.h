#pragma once

#include "summary/frfa.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace kelvor {

class ColumnBinder;
class CompanionDocuments;
class CompanionPages;
class ReferralPages;
class Referrals;
class Dataset;
class MedicineRecordPage;
class Dialogs;

// "Patient's Clinical Summary": the clinical summary editor. A header band
// (patient, admission and discharge, the post box, the physician on duty),
// the side panel's document buttons, fifteen pages, and the bottom buttons.
// The four CF4 pages are built from the checklist catalogue: every check box
// bears the name of the column it is bound to. Controls bind by column name
// to the current row of the summary (qry_RFA) and, for the chief complaint,
// of the stay's record (qry_HospRec). Everything else it shows is read from
// Tf_RFA after each change; the logic shows and hides it.
class RfaWindow : public QWidget, public SummaryEditorView {
    Q_OBJECT
public:
    static constexpr int pageCount = Tf_RFA::pageCount;

    // `documents`: the companion documents whose pages the editor shows
    // (none: those pages stay empty).
    RfaWindow(Tf_RFA& logic, Dataset& summary, Dataset& stay, const Dataset& physicians,
              Dialogs& dialogs, CompanionDocuments* documents = nullptr,
              Referrals* referrals = nullptr, QWidget* parent = nullptr);
    ~RfaWindow() override;

    QTabWidget* pages() const { return m_pages; }
    // Page 5, "Drugs and Medicine".
    MedicineRecordPage* medicinesPage() const { return m_medicinesPage; }
    ColumnBinder& summaryBinder() const { return *m_summary; }
    ColumnBinder& stayBinder() const { return *m_stay; }
    // The companion documents' pages; null without documents.
    CompanionPages* companionPages() const { return m_companionPages; }

    void showEditor() override;
    void hideEditor() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void refresh();
    void showPage(int page);
    // Hands what is being typed to the row before the logic saves or moves.
    void commitTyping();
    void focusPage(QWidget* page);
    void createPageKeys();

    QWidget* createHeader();
    QWidget* createSidePanel();
    QWidget* createButtons();
    void createPages();
    QWidget* reasonForAdmissionPage();
    QWidget* signsAndSymptomsPage();
    QWidget* physicalExaminationPage(int page);
    QWidget* vitalSigns();
    QWidget* doctorsOrderPage();
    QWidget* referralFormPage();
    QGroupBox* physicalExaminationSection(int section);
    QCheckBox* checkBox(const QString& column, const QString& caption);
    // Keeps the special characters out of a text field (and, for a vital
    // sign, all but a number), typed or pasted.
    void guardText(QWidget* field, bool vitalSign = false);
    void showControlStates();

    Tf_RFA& m_logic;
    Dialogs& m_dialogs;
    ColumnBinder* m_summary = nullptr;
    ColumnBinder* m_stay = nullptr;
    CompanionPages* m_companionPages = nullptr;
    ReferralPages* m_referralPages = nullptr;
    const Dataset& m_physicians;

    QLabel* m_patient = nullptr;
    QLabel* m_admitted = nullptr;
    QLabel* m_dischargedCaption = nullptr;
    QLabel* m_dischargedColon = nullptr;
    QLabel* m_discharged = nullptr;
    QCheckBox* m_post = nullptr;
    QComboBox* m_physician = nullptr;
    QToolButton* m_overwrite = nullptr;
    QList<QPushButton*> m_documentButtons;
    QTabWidget* m_pages = nullptr;
    MedicineRecordPage* m_medicinesPage = nullptr;
    QPushButton* m_close = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_print = nullptr;
    QPushButton* m_export = nullptr;
    QList<QWidget*> m_cf4Pages;
    bool m_syncing = false;
};

} // namespace kelvor
