#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

namespace kelvor {

class Dataset;
struct DiagnosisData;

// The ICD-10 browser (Tf_brwICD, ModalWindow::BrwICD): a "Filter" text typed
// in capitals, the search modes "Code" and "Description", and a grid over
// codes() (CODE, DESCRIPTION; whole rows, nothing editable) whose current
// row is the chosen code. "OK" closes accepted, "Cancel" rejected.
//
// The window runs search() on the filter's button, on F3 and Enter in the
// filter, and a moment after the user stops typing; clicking into or
// entering the filter selects its whole text.
class Tf_brwICD : public QObject {
    Q_OBJECT
public:
    enum class Mode { None, Code, Description };

    explicit Tf_brwICD(DiagnosisData& diagnosisData);

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption) { m_caption = caption; }

    QString filter() const { return m_filter; }
    void setFilter(const QString& text) { m_filter = text.toUpper(); }
    Mode mode() const { return m_mode; }
    void setMode(Mode mode) { m_mode = mode; }

    // Lists the live codes whose code or description (by the mode) holds
    // the filter anywhere; with no mode chosen nothing is searched.
    void search();
    // The window opens: the last search is repeated, then the mode becomes
    // "Code" and the filter is emptied for the next one.
    void formShow();

    Dataset& codes() const;
    // The chosen code (the grid's current row); false when the list is empty.
    bool hasChoice() const;
    QVariant chosenId() const;
    QString chosenCode() const;
    QString chosenDescription() const;

signals:
    void changed();

private:
    DiagnosisData& m_diagnosisData;
    QString m_caption;
    QString m_filter;
    Mode m_mode = Mode::None;
};

} // namespace kelvor
