/*
 * Holds one row per stay in a dataset and stores it through the shared steps. open fixes the stay
 * and reopens its row. store stages the row (edit, optional copy, refresh, fit, stamp, post),
 * applies it to the database and then reopens it. stageUpdate is the lighter path of a page
 * change: it fits and stamps a row already in edit. m_shortened collects the labels of cut texts
 * across staging until stored reports them once and clears them.
 */
#include "documents/companiondocument.h"

#include "base/literal.h"
#include "data/connection.h"
#include "data/servertime.h"
#include "summary/summarydata.h"
#include "users/session.h"

#include <utility>

namespace kelvor {

CompanionDocument::CompanionDocument(Connection& db, const ServerTime& serverTime,
                                     SummaryData& summaryData, const Session& session,
                                     Dataset& rows, StampColumns stamps, QString title,
                                     QList<ColumnLabel> labels)
    : m_db(db)
    , m_serverTime(serverTime)
    , m_summaryData(summaryData)
    , m_session(session)
    , m_rows(rows)
    , m_stamps(stamps)
    , m_title(std::move(title))
    , m_labels(std::move(labels)) {}

CompanionDocument::~CompanionDocument() = default;

// Clearing here keeps notices for an earlier stay from reaching this one.
void CompanionDocument::open(const Stay& stay, bool newSummary) {
    m_stay = stay;
    m_shortened.clear();
    reopen(newSummary);
}

void CompanionDocument::close() {
    m_rows.close();
}

// With startNew a fresh row is appended even when the stay already has one. Otherwise the existing
// current row goes into edit.
void CompanionDocument::reopen(bool startNew) {
    m_rows.reopenWhere(s("WHERE HOSPRECID = ?"), {m_stay.id});
    if (startNew || m_rows.isEmpty())
        m_rows.append();
    else
        m_rows.edit();
}

QString CompanionDocument::summaryText(const char* column) const {
    return m_summaryData.qry_RFA.value(s(column)).toString();
}

void CompanionDocument::set(const char* column, const QVariant& value) {
    m_rows.setValue(s(column), value);
}

void CompanionDocument::stamp(const char* user, const char* time, const QDateTime& now) {
    set(user, m_session.userid);
    set(time, now);
}

// A copy composes texts from several of the summary's; what does not fit is
// cut at the column's width rather than refused, and the user is told. The
// blanks that pad a fixed-width column of the summary (the heart rate) are
// no text: they go without a word.
void CompanionDocument::fitToColumns() {
    const QList<Field>& fields = m_rows.fields();
    for (int i = 0; i < fields.size(); ++i) {
        const Field& field = fields.at(i);
        if (field.computed || field.type != FieldType::String || field.size <= 0)
            continue;
        const QVariant value = m_rows.value(i);
        QString text = value.toString();
        if (value.isNull() || text.size() <= field.size)
            continue;
        // Only trailing blanks beyond the width are dropped, so nothing is reported for them. With
        // width 3, "72   " becomes "72" and "12345" becomes "123" with a notice.
        while (text.size() > field.size && text.back().isSpace())
            text.chop(1);
        if (text.size() > field.size) {
            text.truncate(field.size);
            QString label = field.name;
            // The last matching label wins. A column with no label is reported by its field name.
            for (const ColumnLabel& known : m_labels) {
                if (field.name == QLatin1String(known.column))
                    label = s(known.label);
            }
            // Each label is listed once, however often it is cut.
            if (!m_shortened.contains(label))
                m_shortened << label;
        }
        m_rows.setValue(i, text);
    }
}

Dataset* CompanionDocument::stage(bool copy, const QDateTime& now) {
    if (!m_rows.isOpen() || m_rows.isEmpty())
        return nullptr;
    m_rows.edit();
    if (copy)
        copyFromSummary();
    refreshFromStay();
    fitToColumns();
    // A new row, or any row when creatorEveryTime is set, gets the creator stamp. An existing row
    // gets the updater stamp.
    if (m_rows.currentRowIsNew() || m_stamps.creatorEveryTime)
        stamp(m_stamps.createdBy, "CREATEDDATETIME", now);
    else
        stamp(m_stamps.updatedBy, "UPDATEDDATETIME", now);
    set("HOSPRECID", m_stay.id);
    m_rows.post();
    return &m_rows;
}

// Unlike stage, this path neither copies nor refreshes from the stay nor sets HOSPRECID.
Dataset* CompanionDocument::stageUpdate(const QDateTime& now) {
    // The store of a page change never creates a document: its side-panel
    // button or its copy button does.
    if (!m_rows.isOpen() || m_rows.isEmpty() || m_rows.currentRowIsNew() ||
        m_rows.state() != Dataset::State::Edit)
        return nullptr;
    fitToColumns();
    stamp(m_stamps.updatedBy, "UPDATEDDATETIME", now);
    m_rows.post();
    return &m_rows;
}

QString CompanionDocument::stored() {
    // Reopening with false puts the stored row back in edit for further changes.
    reopen(false);
    if (m_shortened.isEmpty())
        return {};
    const QString notice =
        s("Some texts of ") + m_title +
        s(" were longer than the document can hold and were shortened to fit:\n\n") +
        m_shortened.join(s("\n")) + s("\n\nPlease read them over before printing.");
    m_shortened.clear();
    return notice;
}

void CompanionDocument::keepEditing() {
    if (m_rows.isOpen() && !m_rows.isEmpty())
        m_rows.edit();
}

QString CompanionDocument::store(bool copy) {
    Dataset* staged = stage(copy, m_serverTime.serverDateTime());
    // No open row means nothing is written and there is no notice.
    if (!staged)
        return {};
    try {
        m_db.applyUpdates({staged});
    } catch (const DbError&) {
        // The row returns to edit so the user's values stay editable, and the error goes on to the
        // caller.
        keepEditing();
        throw;
    }
    return stored();
}

} // namespace kelvor
