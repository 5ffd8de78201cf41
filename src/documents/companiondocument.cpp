#include "documents/companiondocument.h"

#include "base/literal.h"
#include "data/dm1.h"
#include "users/session.h"

namespace kelvor {

CompanionDocument::CompanionDocument(Tdm_1& dm, const Session& session, Dataset& rows,
                                     StampColumns stamps)
    : m_dm(dm)
    , m_session(session)
    , m_rows(rows)
    , m_stamps(stamps) {}

CompanionDocument::~CompanionDocument() = default;

void CompanionDocument::open(int stayId, bool newSummary) {
    m_stayId = stayId;
    reopen(newSummary);
}

void CompanionDocument::reopen(bool startNew) {
    m_rows.reopenWhere(s("WHERE HOSPRECID = ?"), {m_stayId});
    if (startNew || m_rows.isEmpty())
        m_rows.append();
    else
        m_rows.edit();
}

bool CompanionDocument::rowIsStored() const {
    return m_rows.isOpen() && !m_rows.isEmpty() && m_rows.state() != Dataset::State::Insert;
}

Dataset* CompanionDocument::stage(bool copy, const QDateTime& now) {
    if (!m_rows.isOpen())
        return nullptr;
    if (m_rows.state() == Dataset::State::Browse)
        m_rows.edit();
    if (copy)
        copyFromSummary();
    refreshFromStay();
    if (rowIsStored()) {
        m_rows.setValue(s(m_stamps.updatedBy), m_session.userid);
        m_rows.setValue(s("UPDATEDDATETIME"), now);
    } else {
        m_rows.setValue(s(m_stamps.createdBy), m_session.userid);
        m_rows.setValue(s("CREATEDDATETIME"), now);
    }
    m_rows.setValue(s("HOSPRECID"), m_stayId);
    m_rows.post();
    return &m_rows;
}

Dataset* CompanionDocument::stageUpdate(const QDateTime& now) {
    // The store of a page change never creates a document: its side-panel
    // button or its copy button does.
    if (!rowIsStored() || m_rows.state() != Dataset::State::Edit)
        return nullptr;
    m_rows.setValue(s(m_stamps.updatedBy), m_session.userid);
    m_rows.setValue(s("UPDATEDDATETIME"), now);
    m_rows.post();
    return &m_rows;
}

void CompanionDocument::stored() {
    reopen(false);
}

void CompanionDocument::keepEditing() {
    if (m_rows.isOpen() && !m_rows.isEmpty() && m_rows.state() == Dataset::State::Browse)
        m_rows.edit();
}

void CompanionDocument::store(bool copy) {
    Dataset* staged = stage(copy, m_dm.serverDateTime());
    if (!staged)
        return;
    try {
        m_dm.db_1.applyUpdates({staged});
    } catch (const DbError&) {
        keepEditing();
        throw;
    }
    stored();
}

} // namespace kelvor
