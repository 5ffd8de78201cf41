#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

namespace kelvor::test {

// A PDF read back as a reader sees it: every word of every page with its box
// in millimetres from the page's top-left corner (poppler's pdftotext -bbox).
// With KELVOR_PRINTOUTS naming a folder, each PDF read is kept there.
class PdfText {
public:
    struct Word {
        QString text;
        QRectF box; // mm
    };
    struct Page {
        QSizeF size; // mm
        QList<Word> words;
    };

    // Reads `path`; pages() is empty (and the test fails) when it cannot.
    explicit PdfText(const QString& path);

    const QList<Page>& pages() const { return m_pages; }
    // The words whose centre lies in `area` of page `page` (0-based),
    // joined by single spaces in reading order.
    QString textIn(int page, const QRectF& area) const;
    // Every word of the page, joined by single spaces.
    QString pageText(int page) const;
    // The first word equal to `word` on the page; an empty box when none.
    QRectF find(int page, const QString& word) const;

private:
    QList<Page> m_pages;
};

} // namespace kelvor::test
