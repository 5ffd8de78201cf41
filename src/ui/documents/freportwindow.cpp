/*
 * Shows the report logic's current printout in a print preview dialog. The dialog's paintRequested
 * signal is routed to paint, which renders the printout onto whichever printer Qt hands it, for
 * the on-screen preview and for real printing alike. showEvent sizes the window on its first
 * showing only. On every showing it retitles the window and redraws the preview, because the same
 * window is reused for each document. saveAsPdf asks for a path and writes the printout there,
 * reporting a failure through Dialogs.
 */
#include "ui/documents/freportwindow.h"

#include "base/dialogs.h"
#include "base/literal.h"
#include "documents/freport.h"
#include "report/printout.h"
#include "ui/base/guarded.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QScreen>
#include <QToolBar>

namespace kelvor {

ReportWindow::ReportWindow(Tf_Report& logic, Dialogs& dialogs, QWidget* parent)
    : QPrintPreviewDialog(parent)
    , m_logic(logic)
    , m_dialogs(dialogs) {
    setObjectName(s("f_Report"));
    setWindowTitle(s("Print Preview"));
    connect(this, &QPrintPreviewDialog::paintRequested, this, &ReportWindow::paint);
    // The action joins the preview dialog's own toolbar; if no toolbar is found, no "Save as PDF"
    // action is added.
    if (auto* tools = findChild<QToolBar*>()) {
        QAction* save = tools->addAction(s("Save as PDF"));
        save->setObjectName(s("saveAsPdf"));
        connectGuarded(m_dialogs, save, &QAction::triggered, this, &ReportWindow::saveAsPdf);
    }
}

ReportWindow::~ReportWindow() = default;

void ReportWindow::showEvent(QShowEvent* event) {
    // Large enough to read a long page, the first time it opens.
    if (!m_sized && screen()) {
        m_sized = true;
        const QRect area = screen()->availableGeometry();
        // For example, a 1920 by 1040 available area gives a window of 1632 by 956.
        resize(int(area.width() * 0.85), int(area.height() * 0.92));
        // Centres the window on the available area of its screen.
        move(area.center() - rect().center());
    }
    if (Printout* printout = m_logic.printout())
        setWindowTitle(s("Print Preview - ") + printout->title());
    // The same window shows each document printed: draw the current one.
    if (auto* preview = findChild<QPrintPreviewWidget*>())
        preview->updatePreview();
    QPrintPreviewDialog::showEvent(event);
}

void ReportWindow::paint(QPrinter* printer) {
    // With no printout, nothing is drawn and the printer's document name is left unchanged.
    if (Printout* printout = m_logic.printout()) {
        printer->setDocName(printout->title());
        kelvor::render(*printout, *printer);
    }
}

void ReportWindow::saveAsPdf() {
    Printout* printout = m_logic.printout();
    if (!printout)
        return;
    const QString path = QFileDialog::getSaveFileName(
        this, s("Save as PDF"), QDir::home().filePath(printout->title() + s(".pdf")),
        s("PDF files (*.pdf)"));
    // An empty path means the file dialog was cancelled, so nothing is written.
    if (path.isEmpty())
        return;
    QString error;
    // writePdf fills `error` when it fails, and that text is what the user sees.
    if (!writePdf(*printout, path, &error))
        m_dialogs.error(error);
}

} // namespace kelvor
