#include "summary/frfa.h"

#include "base/dialogs.h"
#include "data/dm1.h"
#include "data/fbclient.h"
#include "users/session.h"

#include <QLocale>

namespace kelvor {

Tf_RFA::Tf_RFA(Tdm_1& dm, const Session& session, Dialogs& dialogs,
               std::function<QString()> workstationAddress)
    : m_dm(dm)
    , m_session(session)
    , m_dialogs(dialogs)
    , m_workstationAddress(std::move(workstationAddress)) {}

Tf_RFA::~Tf_RFA() = default;

bool Tf_RFA::openStay(const Stay& stay) {
    m_stay = stay;
    return false;
}

void Tf_RFA::close() {}

bool Tf_RFA::save(bool) {
    return false;
}

void Tf_RFA::saveFromButton() {}

void Tf_RFA::pageChanged(int page) {
    m_page = page;
}

bool Tf_RFA::pageVisible(int page) const {
    return m_report == cf4Mode && page >= 0 && page <= 5;
}

QString Tf_RFA::pageCaption(int) {
    return {};
}

void Tf_RFA::selectDocument(int mode) {
    m_report = mode;
}

QString Tf_RFA::admittedText() const {
    return QLocale().toString(m_stay.admitted, QLocale::ShortFormat);
}

QString Tf_RFA::dischargedText() const {
    return dischargedVisible() ? QLocale().toString(m_stay.discharged, QLocale::ShortFormat)
                               : QString();
}

bool Tf_RFA::postBoxVisible() const {
    return !m_dm.pharmacyLoc;
}

bool Tf_RFA::documentButtonVisible(int index) const {
    return index == 0 || postBoxVisible();
}

bool Tf_RFA::isPosted() const {
    return false;
}

int Tf_RFA::maxLength(const Dataset& dataset, const QString& column) {
    const int index = dataset.fieldIndex(column);
    return index < 0 ? 0 : dataset.fields().at(index).size;
}

QString Tf_RFA::unstorableCharacterHint(const QString&) const {
    return {};
}

} // namespace kelvor
