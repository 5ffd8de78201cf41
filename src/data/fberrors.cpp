// What a Firebird status vector says, for the data layer's errors.
#include "data/fbclient.h"

#include <QStringList>

namespace kelvor::fb {

using namespace Firebird;

namespace {

// Scans the whole status vector, not only its first error, for a primary code in `codes`; only the
// slot right after an isc_arg_gds tag is compared, so a code that appears as another error's
// argument does not count.
bool hasCode(const IStatus* status, std::initializer_list<ISC_STATUS> codes) {
    const intptr_t* v = status->getErrors();
    while (v && v[0] != isc_arg_end) {
        if (v[0] == isc_arg_gds) {
            for (ISC_STATUS code : codes)
                if (v[1] == code)
                    return true;
        }
        // Every item is a tag and one value, except isc_arg_cstring, which carries a length and a
        // pointer and so takes three slots; stepping by two there would read a length as a tag.
        v += v[0] == isc_arg_cstring ? 3 : 2;
    }
    return false;
}

} // namespace

MissingPrivilege missingPrivilege(const IStatus* status) {
    const intptr_t* v = status->getErrors();
    while (v && v[0] != isc_arg_end) {
        if (v[0] == isc_arg_gds && v[1] == isc_no_priv) {
            // Its arguments follow it: privilege, object type, object name.
            QStringList args;
            const intptr_t* a = v + 2;
            // Takes at most three string arguments and stops at the first that is not a string, so
            // an error whose arguments are numeric or missing yields fewer than three.
            while (args.size() < 3 && (a[0] == isc_arg_string || a[0] == isc_arg_cstring)) {
                if (a[0] == isc_arg_string) {
                    args << QString::fromUtf8(reinterpret_cast<const char*>(a[1])).trimmed();
                    a += 2;
                } else {
                    args << QString::fromUtf8(reinterpret_cast<const char*>(a[2]),
                                              static_cast<qsizetype>(a[1]))
                                .trimmed();
                    a += 3;
                }
            }
            if (args.size() == 3)
                return {args[0], args[1], args[2]};
            // A privilege error with fewer than three strings gives the empty result at once;
            // errors later in the vector are not examined.
            return {};
        }
        v += v[0] == isc_arg_cstring ? 3 : 2;
    }
    return {};
}

bool wireEncryptionRefused(const IStatus* status) {
    return hasCode(status, {isc_wirecrypt_incompatible, isc_miss_wirecrypt, isc_wirecrypt_key,
                            isc_wirecrypt_plugin});
}

// The groups are tested in this order and the first match wins: a status holding both a lost
// connection and a lock conflict counts as ConnectionLost.
DbError::Kind errorKind(const IStatus* status) {
    if (hasCode(status,
                {isc_network_error, isc_net_read_err, isc_net_write_err, isc_lost_db_connection,
                 isc_att_shutdown, isc_shutdown, isc_bad_db_handle, isc_conn_lost}))
        return DbError::Kind::ConnectionLost;
    if (hasCode(status, {isc_deadlock, isc_update_conflict, isc_lock_conflict, isc_lock_timeout}))
        return DbError::Kind::LockConflict;
    if (hasCode(status, {isc_string_truncation}))
        return DbError::Kind::Truncation;
    if (hasCode(status, {isc_transliteration_failed}))
        return DbError::Kind::Unencodable;
    if (hasCode(status, {isc_no_priv}))
        return DbError::Kind::NotGranted;
    return DbError::Kind::Refused;
}

QString errorText(const IStatus* status, const QString& password) {
    char buffer[2048];
    master()->getUtilInterface()->formatStatus(buffer, sizeof buffer, const_cast<IStatus*>(status));
    QStringList lines;
    // Each line is trimmed and loses one leading '-', and blank lines are dropped.
    for (QString line : QString::fromUtf8(buffer).split(QLatin1Char('\n'))) {
        line = line.trimmed();
        if (line.startsWith(QLatin1Char('-')))
            line.remove(0, 1);
        if (!line.isEmpty())
            lines << line;
    }
    QString text = lines.join(QLatin1Char('\n'));
    // Every occurrence, anywhere in the joined text, becomes five asterisks, whatever the
    // password's length.
    if (!password.isEmpty())
        text.replace(password, QStringLiteral("*****"));
    return text;
}

} // namespace kelvor::fb
