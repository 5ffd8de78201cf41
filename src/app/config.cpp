#include "app/config.h"

#include "data/text.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTextStream>

namespace kelvor {

namespace {

const QString configKey = QStringLiteral("path_server:");
constexpr int maxValueLength = 100;

} // namespace

QString configValue(const QStringList& lines) {
    QString value;
    for (const QString& line : lines) {
        if (!line.startsWith(configKey))
            continue;
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        value = trimLeftBlanks(line.mid(colon + 1, maxValueLength));
    }
    return value;
}

Config readConfig(const QString& workingDir) {
    Config config;
    QFile file(QDir(workingDir).filePath(QStringLiteral("config.txt")));
    if (!QFileInfo(file).isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return config;
    config.found = true;
    QStringList lines;
    QTextStream in(&file);
    while (!in.atEnd())
        lines << in.readLine();
    config.database = configValue(lines);
    return config;
}

QString databasePassword(const QString& workingDir) {
    const QString key = QStringLiteral("database/password");
    const QSettings defaults(QStringLiteral(":/kelvor/defaults.ini"), QSettings::IniFormat);
    const QString fallback = defaults.value(key).toString();
    const QString local = QDir(workingDir).filePath(QStringLiteral("kelvor.ini"));
    if (!QFileInfo::exists(local))
        return fallback;
    const QSettings overrides(local, QSettings::IniFormat);
    return overrides.value(key, fallback).toString();
}

} // namespace kelvor
