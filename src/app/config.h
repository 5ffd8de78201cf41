#pragma once

#include <QString>
#include <QStringList>

#include "data/connection.h"

namespace kelvor {

// What config.txt names: the database, as the database client understands it
// (a file path for the embedded engine, "host:path" for a server).
struct Config {
    bool found = false; // config.txt exists in the working directory
    QString database;   // empty when no line qualifies
    // The version server of the update check ("update_server:"), without
    // surrounding blanks; empty when no line names one.
    QString updateServer;
};

// The value of the last line that begins, at its first character, with
// "path_server:": the text after the line's first colon, cut to 100
// characters, without its leading blanks or trailing control characters
// (tabs); trailing spaces are kept.
QString configValue(const QStringList& lines);

// The value of the last line that begins with "update_server:", the same way
// but whole and without blanks at either end.
QString updateServerValue(const QStringList& lines);

// Reads "config.txt" from `workingDir`.
Config readConfig(const QString& workingDir);

// The folder whose config.txt (and kelvor.ini beside it) the program reads:
// `workingDir` when it holds config.txt, as it always has; otherwise
// `systemDir` when that does, so that a program started from the desktop's
// menu finds the workstation's configuration; otherwise `workingDir`, which
// then reports the missing file. An empty `systemDir` is no second place.
QString configFolder(const QString& workingDir, const QString& systemDir);

// The workstation's own configuration folder of an installed program: the
// folder KELVOR_CONFIG_DIR names, otherwise /etc/kelvor (none on Windows,
// where a shortcut's "Start in" folder holds config.txt).
QString systemConfigFolder();

// The database password for the SYSDBA user: the compiled-in default, unless
// kelvor.ini in `workingDir` sets the key password of [database]. The value
// is read as written ("," and ";" included); double quotes around it are
// removed. Throws DbError when kelvor.ini exists but cannot be read.
QString databasePassword(const QString& workingDir);

// Whom the program attaches as: [database] user, role and password of
// kelvor.ini, each read as the password is. Without a user it is SYSDBA and
// without a role none, so a workstation whose kelvor.ini names neither
// connects exactly as before; the password falls back to the compiled-in
// default either way. encryption=required makes every connection to a
// server refuse to work unencrypted; without it Firebird decides. Throws
// DbError when kelvor.ini exists but cannot be read, or names another
// encryption.
DatabaseLogin databaseLogin(const QString& workingDir);

} // namespace kelvor
