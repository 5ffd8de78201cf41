#pragma once

#include <QPrintPreviewDialog>

#include <memory>

class QPrinter;

namespace kelvor {

class Dialogs;
class Tf_Report;

// The print preview of the document the report window's logic prepared:
// pages drawn on the printer they will print on, zoom, printing (any printer
// the system offers, or a PDF file through the print dialog) and "Save as
// PDF". Shown modally for ModalWindow::Report.
class ReportWindow : public QPrintPreviewDialog {
    Q_OBJECT
public:
    ReportWindow(Tf_Report& logic, Dialogs& dialogs, QWidget* parent = nullptr);
    ~ReportWindow() override;

    // Asks for a file name and writes the document there.
    void saveAsPdf();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void paint(QPrinter* printer);

    Tf_Report& m_logic;
    Dialogs& m_dialogs;
    bool m_sized = false;
};

} // namespace kelvor
