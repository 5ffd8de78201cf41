#pragma once

#include "ui/base/columnbinder.h"
#include "ui/base/pagecells.h"

#include <QObject>

class QGridLayout;
class QGroupBox;
class QWidget;

namespace kelvor {

class CompanionDocuments;
class Dataset;
class Dialogs;

// The editor's pages of the companion documents (pages 6 to 12: the
// Discharge Summary, OB history, Medical Abstract, the two PCR pages and the
// two CF3 pages). Every control binds by column name to its document's row
// (the Discharge Summary's chief complaint to the stay's record); every text
// field is guarded like the CF4's. The copy buttons call
// CompanionDocuments::copyFromCf4.
class CompanionPages : public QObject {
    Q_OBJECT
public:
    CompanionPages(CompanionDocuments& documents, Dataset& stay, Dialogs& dialogs,
                   CharacterCheck check, QObject* parent = nullptr);

    // Editor page `index` (6 to 12); null for any other.
    QWidget* page(int index);
    // Hands what is being typed to the rows (before a save or a switch).
    void commit();
    // The lines the Discharge Summary's course-in-the-ward memo shows,
    // wrapped lines included.
    int courseInTheWardLines() const;
    // The binder of the document of `page`'s controls, for tests.
    ColumnBinder* binderOfPage(int page) const;
    // Every binder of the pages: the documents' rows and the stay's record.
    QList<ColumnBinder*> binders() const;

signals:
    // "Copy Info from CF4" stored the document whose dataset is `dataset`.
    void documentStored(const QString& dataset);

private:
    QWidget* dischargeSummaryPage();
    QWidget* obHistoryPage();
    QWidget* medicalAbstractPage();
    QWidget* clinicalRecordPage1();
    QWidget* clinicalRecordPage2();
    QWidget* prenatalConsultationPage();
    QWidget* deliveryOutcomePage();

    QWidget* obstetricHistoryTable(BoundControls& controls);
    QGroupBox* clinicalHistory(BoundControls& controls);
    QGroupBox* followUpVisits(BoundControls& controls);
    QGroupBox* section(const char* title, BoundControls& controls, std::span<const PageCell> cells);
    static QGridLayout* grid(BoundControls& controls, std::span<const PageCell> cells);
    QWidget* copyButton(int mode);

    CompanionDocuments& m_documents;
    Dialogs& m_dialogs;
    CharacterCheck m_check;
    ColumnBinder* m_dischargeSummary = nullptr;
    ColumnBinder* m_chiefComplaint = nullptr;
    ColumnBinder* m_medicalAbstract = nullptr;
    ColumnBinder* m_clinicalRecord = nullptr;
    ColumnBinder* m_obHistory = nullptr;
    ColumnBinder* m_cf3 = nullptr;
};

} // namespace kelvor
