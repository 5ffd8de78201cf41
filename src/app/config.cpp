#include "app/config.h"

#include "data/connection.h"
#include "data/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <optional>

namespace kelvor {

namespace {

const QString configKey = QStringLiteral("path_server:");
const QString updateServerKey = QStringLiteral("update_server:");
constexpr int maxValueLength = 100;

// Lines ended by LF, CR LF or a lone CR (files saved by old Mac editors).
QStringList splitLines(const QByteArray& bytes) {
    static const QRegularExpression lineEnd(QStringLiteral("\\r\\n|\\r|\\n"));
    QStringList lines = QString::fromUtf8(bytes).split(lineEnd);
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

// Trailing control characters (a tab typed after the path) cannot be part of
// a database name; trailing spaces are kept as written.
QString withoutTrailingControls(QString text) {
    while (!text.isEmpty() && text.back() < QLatin1Char(' '))
        text.chop(1);
    return text;
}

// The value of `key` in `[section]` of an INI text, as written: everything
// after the first "=", without surrounding blanks; a value in double quotes
// loses the quotes (and keeps blanks inside them). Unlike QSettings, "," and
// ";" inside a value are ordinary characters, so a password may hold them.
// Section and key names are matched regardless of case.
std::optional<QString> iniValue(const QStringList& lines, const QString& section,
                                const QString& key) {
    std::optional<QString> value;
    bool inSection = false;
    for (const QString& raw : lines) {
        const QString line = trimBlanks(raw);
        if (line.startsWith(QLatin1Char('['))) {
            inSection =
                line.endsWith(QLatin1Char(']')) &&
                trimBlanks(line.mid(1, line.size() - 2)).compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!inSection || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 0 || trimBlanks(line.left(equals)).compare(key, Qt::CaseInsensitive) != 0)
            continue;
        QString text = trimBlanks(line.mid(equals + 1));
        if (text.size() >= 2 && text.startsWith(QLatin1Char('"')) &&
            text.endsWith(QLatin1Char('"')))
            text = text.mid(1, text.size() - 2);
        value = text;
    }
    return value;
}

QStringList readIniLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw DbError(QStringLiteral("The settings file \"%1\" cannot be read (%2). Please ask IT "
                                     "to check the file and its permissions.")
                          .arg(QDir::toNativeSeparators(path), file.errorString()));
    }
    return splitLines(file.readAll());
}

} // namespace

QString configValue(const QStringList& lines) {
    QString value;
    for (const QString& line : lines) {
        if (!line.startsWith(configKey))
            continue;
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        value = withoutTrailingControls(trimLeftBlanks(line.mid(colon + 1, maxValueLength)));
    }
    return value;
}

QString updateServerValue(const QStringList& lines) {
    QString value;
    for (const QString& line : lines) {
        if (line.startsWith(updateServerKey))
            value = trimBlanks(line.mid(updateServerKey.size()));
    }
    return value;
}

Config readConfig(const QString& workingDir) {
    Config config;
    QFile file(QDir(workingDir).filePath(QStringLiteral("config.txt")));
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly))
        return config;
    config.found = true;
    const QStringList lines = splitLines(file.readAll());
    config.database = configValue(lines);
    config.updateServer = updateServerValue(lines);
    return config;
}

QString configFolder(const QString& workingDir, const QString& systemDir) {
    const auto holdsConfig = [](const QString& dir) {
        return QFileInfo(QDir(dir).filePath(QStringLiteral("config.txt"))).isFile();
    };
    if (holdsConfig(workingDir) || systemDir.isEmpty() || !holdsConfig(systemDir))
        return workingDir;
    return systemDir;
}

QString systemConfigFolder() {
    const QString named = qEnvironmentVariable("KELVOR_CONFIG_DIR");
    if (!named.isEmpty())
        return named;
#ifdef Q_OS_WIN
    return QString();
#else
    return QStringLiteral("/etc/kelvor");
#endif
}

QString databasePassword(const QString& workingDir) {
    return databaseLogin(workingDir).password;
}

DatabaseLogin databaseLogin(const QString& workingDir) {
    const QString section = QStringLiteral("database");
    const QString local = QDir(workingDir).filePath(QStringLiteral("kelvor.ini"));
    QStringList lines;
    if (QFileInfo::exists(local))
        lines = readIniLines(local);
    const QStringList defaults = readIniLines(QStringLiteral(":/kelvor/defaults.ini"));
    const auto value = [&](const char* key) {
        const QString name = QLatin1String(key);
        if (const auto own = iniValue(lines, section, name))
            return *own;
        return iniValue(defaults, section, name).value_or(QString());
    };
    DatabaseLogin login;
    login.password = value("password");
    login.role = value("role");
    // An empty user line is no user: the workstation stays SYSDBA.
    const QString user = value("user");
    if (!user.isEmpty())
        login.user = user;
    // A mistyped value must not quietly let an unencrypted connection
    // through.
    const QString encryption = value("encryption").trimmed();
    if (encryption.compare(QLatin1String("required"), Qt::CaseInsensitive) == 0)
        login.encryption = DatabaseLogin::Encryption::Required;
    else if (!encryption.isEmpty())
        throw DbError(QStringLiteral("kelvor.ini sets encryption=%1 in [database]: write "
                                     "encryption=required, or leave the line out.")
                          .arg(encryption));
    return login;
}

} // namespace kelvor
