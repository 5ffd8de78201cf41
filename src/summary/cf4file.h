#pragma once

#include <QString>
#include <QStringList>

namespace kelvor {

// What came of writing a stay's electronic CF4 (the insurer's XML file).
struct Cf4FileOutcome {
    enum class Status {
        Written,
        NotPosted, // only a posted summary is a claim's CF4
        NotReady,  // the insurer would refuse it: `reasons` are the warnings
        Invalid,   // the file does not follow the insurer's definition
        NotWritten // the file could not be written
    };
    Status status = Status::Written;
    QStringList reasons;

    bool written() const { return status == Status::Written; }
};

// What the editor's "Export CF4 XML" asks of the electronic CF4, which lives
// a layer above the editor (the documents implement it).
class Cf4FileWriter {
public:
    virtual ~Cf4FileWriter() = default;
    // Writes the file of the stay whose summary the editor holds (qry_RFA,
    // its medicine record in tb_Drugs) to `path`. Nothing is written unless
    // the summary is posted, ready and the file valid.
    virtual Cf4FileOutcome writeCf4File(int stayId, const QString& path) = 0;
};

// The outcome told in plain words: what was written, or why nothing was.
QString cf4FileMessage(const Cf4FileOutcome& outcome, const QString& path);

} // namespace kelvor
