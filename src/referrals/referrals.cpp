/*
 * Routes the summary editor's document actions to the referral form, the referral letter or the
 * other companion documents. open only records the stay and closes everything. read opens all
 * documents and the company record the first time any of them is needed, and m_read keeps it to
 * once per open. Each per-mode call asks referral first and falls back to the CompanionDocuments
 * collection. The form takes its reason for referral from the letter's row, which works because
 * read opens both.
 */
#include "referrals/referrals.h"

#include "base/dialogs.h"
#include "base/literal.h"
#include "documents/companiondocuments.h"
#include "referrals/referraldata.h"

namespace kelvor {

Referrals::Referrals(Connection& db, const ServerTime& serverTime, SummaryData& summaryData,
                     MedicineData& medicineData, OrderData& orderData, ReferralData& referralData,
                     const Session& session, Dialogs& dialogs, CompanionDocuments& documents)
    : m_referralData(referralData)
    , m_dialogs(dialogs)
    , m_documents(documents)
    , m_form(db, serverTime, summaryData, referralData, session)
    , m_letter(db, serverTime, summaryData, referralData, medicineData, orderData, session) {}

namespace {

// This relies on the enum's order: every mode from DischargeSummary to ReferralLetter counts as a
// document, and no mode outside that range does.
bool isDocument(DocumentMode mode) {
    return mode >= DocumentMode::DischargeSummary && mode <= DocumentMode::ReferralLetter;
}

} // namespace

CompanionDocument* Referrals::referral(DocumentMode mode) {
    if (mode == DocumentMode::ReferralForm)
        return &m_form;
    if (mode == DocumentMode::ReferralLetter)
        return &m_letter;
    return nullptr;
}

void Referrals::open(const Stay& stay, bool newSummary) {
    m_stay = stay;
    m_newSummary = newSummary;
    // Clearing m_read makes the next document request read the new stay.
    m_read = false;
    // What the last stay's documents held goes now, not when they are read.
    m_documents.close();
    m_form.close();
    m_letter.close();
    m_referralData.brw_syscompanylist.close();
}

void Referrals::read() {
    if (m_read)
        return;
    m_documents.open(m_stay, m_newSummary);
    m_form.open(m_stay, false);
    m_letter.open(m_stay, false);
    // Only company record ID 1 is read. Its columns fill the form's hospital fields and the
    // letter's representative.
    m_referralData.brw_syscompanylist.reopenWhere(s("WHERE ID = 1"));
    m_read = true;
}

Dataset* Referrals::stageSelected(DocumentMode mode, const QDateTime& now) {
    if (!isDocument(mode))
        return nullptr;
    read();
    if (CompanionDocument* document = referral(mode))
        return document->stage(false, now);
    return m_documents.stageSelected(mode, now);
}

Dataset* Referrals::stageUpdate(DocumentMode mode, const QDateTime& now) {
    // Documents never read hold nothing typed.
    if (!m_read)
        return nullptr;
    // A referral document in view is stored by every save, the first one
    // creating its row.
    if (CompanionDocument* document = referral(mode))
        return document->stage(false, now);
    return m_documents.stageUpdate(mode, now);
}

QString Referrals::stored(DocumentMode mode) {
    // Only the stored document is read again: what was typed into the
    // other stays.
    if (CompanionDocument* document = referral(mode))
        return document->stored();
    return m_documents.stored(mode);
}

void Referrals::keepEditing(DocumentMode mode) {
    if (CompanionDocument* document = referral(mode))
        document->keepEditing();
    else
        m_documents.keepEditing(mode);
}

QString Referrals::title(DocumentMode mode) const {
    if (mode == DocumentMode::ReferralForm)
        return m_form.title();
    if (mode == DocumentMode::ReferralLetter)
        return m_letter.title();
    return m_documents.title(mode);
}

void Referrals::chosen(DocumentMode mode) {
    if (!isDocument(mode))
        return;
    read();
    // read has already opened the letter, so the form can take the letter's reason. When the
    // letter has no row, the reason is empty text.
    if (mode == DocumentMode::ReferralForm) {
        const Dataset& letter = m_letter.rows();
        const QVariant reason = letter.isOpen() && !letter.isEmpty()
                                    ? letter.value(s("REASONFORREFFERAL"))
                                    : QVariant();
        m_form.show(m_stay, reason.toString());
    } else if (mode == DocumentMode::ReferralLetter) {
        m_letter.show(m_stay);
    } else {
        m_documents.chosen(mode);
    }
}

Dataset* Referrals::documentRows(const QString& dataset) {
    read();
    // Walks every document mode and returns the rows whose dataset name matches; for example,
    // "qry_refLetter" finds the letter. Returns null when no document's dataset has that name.
    for (int mode = int(DocumentMode::DischargeSummary); mode <= int(DocumentMode::ReferralLetter);
         ++mode) {
        CompanionDocument* document = referral(DocumentMode(mode));
        if (!document)
            document = m_documents.document(DocumentMode(mode));
        if (document && document->rows().name() == dataset)
            return &document->rows();
    }
    return nullptr;
}

bool Referrals::copyFromCf4() {
    // If the user answers No, nothing changes and false is returned.
    if (!m_dialogs.confirm(s("Copy into from CF4?")))
        return false;
    try {
        m_letter.compose();
    } catch (const DbError& error) {
        m_dialogs.error(s("The referral letter could not be filled from the CF4.\n\n") +
                        error.message());
        return false;
    }
    return true;
}

} // namespace kelvor
