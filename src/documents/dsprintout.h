#pragma once

#include "documents/printfields.h"
#include "report/printout.h"

#include <QHash>
#include <QString>

#include <functional>

namespace kelvor {

struct ServerTime;
struct SummaryData;
struct DocumentData;
struct Stay;

// The Discharge Summary on letter paper (215.9 × 279.4 mm): the hospital's
// form drawn under its letterhead with the stay and the summary as the
// editor holds them; a course in the ward longer than four lines of the
// editor's memo prints "(see page 2)" there and whole on a second page
// ("COURSE IN THE WARD (CONT.)"). The resident physician's line carries
// whoever prints.
class DischargeSummaryPrintout : public Printout {
public:
    // How many lines the editor's memo shows for a text (wrapped lines
    // included); without it, the lines the page's own box would take.
    using LineCount = std::function<int(const QString& text)>;

    explicit DischargeSummaryPrintout(const ServerTime& serverTime, SummaryData& summaryData,
                                      DocumentData& documentData);
    void setLineCount(LineCount count) { m_lineCount = std::move(count); }

    void prepare(const Stay& stay, const QString& user);

    QSizeF paper() const override { return {215.9, 279.4}; }
    QString title() const override { return QStringLiteral("Discharge Summary"); }
    void draw(PrintCanvas& canvas) override;

    // The course in the ward goes on a second page.
    bool twoPages() const { return m_twoPages; }

private:
    void drawForm(PrintCanvas& canvas, const QString& course) const;
    void drawSignatures(PrintCanvas& canvas) const;
    void drawContinuation(PrintCanvas& canvas, const QString& course) const;

    const ServerTime& m_serverTime;
    SummaryData& m_summaryData;
    DocumentData& m_documentData;
    Letterhead m_letterhead;
    LineCount m_lineCount;
    QHash<QString, QString> m_values;
    bool m_twoPages = false;
    bool m_decided = false;
};

} // namespace kelvor
