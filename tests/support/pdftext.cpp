/*
 * Runs pdftotext with -bbox on a PDF and parses its XML output into pages of words, with each box
 * converted from points to millimetres. The constructor does all the reading. textIn, pageText and
 * find only search m_pages by page index, so they return empty results when reading failed.
 */
#include "pdftext.h"
#include "base/childprocess.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

namespace kelvor::test {

namespace {

// There are 72 points and 25.4 mm to the inch, so a 595-point width becomes 595 × 25.4 / 72 ≈
// 209.9 mm.
double mm(const QStringView points) {
    return points.toDouble() * 25.4 / 72.0;
}

} // namespace

PdfText::PdfText(const QString& path) {
    // KELVOR_PRINTOUTS names a folder that keeps every PDF read, to look at.
    const QString keep = qEnvironmentVariable("KELVOR_PRINTOUTS");
    if (!keep.isEmpty()) {
        // The counter is static, so it is shared by every PdfText in the run. Each kept copy gets
        // its own suffix, even for several PDFs read in one test.
        static int kept = 0;
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // A parameterised test's name holds a "/".
        const QString name = QString::fromUtf8(test ? test->name() : "printout")
                                 .replace(QLatin1Char('/'), QLatin1Char('-'));
        QFile::copy(path, QDir(keep).filePath(QStringLiteral("%1-%2.pdf").arg(name).arg(++kept)));
    }
    QProcess reader;
    kelvor::startWithStandardChannelsOnly(reader);
    reader.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    // The wait is up to 60 seconds. A timeout or a non-zero exit records a test failure and
    // returns with no pages.
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0) {
        ADD_FAILURE() << "pdftotext could not read " << path.toStdString() << ": "
                      << reader.readAllStandardError().toStdString();
        return;
    }
    QXmlStreamReader xml(reader.readAllStandardOutput());
    while (!xml.atEnd()) {
        // readNextStartElement returns false on end elements and at the end of the document. The
        // loop then moves on until atEnd.
        if (!xml.readNextStartElement())
            continue;
        const QXmlStreamAttributes a = xml.attributes();
        if (xml.name() == QLatin1String("page")) {
            m_pages.append(
                {QSizeF(mm(a.value(QLatin1String("width"))), mm(a.value(QLatin1String("height")))),
                 {}});
        } else if (xml.name() == QLatin1String("word") && !m_pages.isEmpty()) {
            const QPointF topLeft(mm(a.value(QLatin1String("xMin"))),
                                  mm(a.value(QLatin1String("yMin"))));
            const QPointF bottomRight(mm(a.value(QLatin1String("xMax"))),
                                      mm(a.value(QLatin1String("yMax"))));
            // readElementText reads up to the word's end tag, so the word's text is not scanned
            // again as an element.
            m_pages.last().words.append({xml.readElementText(), QRectF(topLeft, bottomRight)});
        }
    }
}

QString PdfText::textIn(int page, const QRectF& area) const {
    if (page < 0 || page >= m_pages.size())
        return {};
    QList<Word> found;
    for (const Word& word : m_pages[page].words) {
        // A word counts as inside when its centre does, so a word partly outside the area is still
        // included.
        if (area.contains(word.box.center()))
            found << word;
    }
    // Reading order: line by line (within half a millimetre), left to right.
    std::stable_sort(found.begin(), found.end(), [](const Word& a, const Word& b) {
        // Words whose tops differ by at most 0.5 mm are treated as one line and ordered by their
        // left edge.
        if (std::abs(a.box.top() - b.box.top()) > 0.5)
            return a.box.top() < b.box.top();
        return a.box.left() < b.box.left();
    });
    QStringList words;
    for (const Word& word : found)
        words << word.text;
    return words.join(QLatin1Char(' '));
}

QString PdfText::pageText(int page) const {
    // The rectangle is 10 metres square, larger than any page, so it takes in every word.
    return textIn(page, QRectF(-1, -1, 10000, 10000));
}

QRectF PdfText::find(int page, const QString& word) const {
    if (page < 0 || page >= m_pages.size())
        return {};
    for (const Word& each : m_pages[page].words) {
        // The match is exact and case-sensitive. When the word appears more than once, the first
        // in pdftotext's output order wins.
        if (each.text == word)
            return each.box;
    }
    return {};
}

} // namespace kelvor::test
