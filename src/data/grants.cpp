#include "data/grants.h"

#include "data/dm1.h"

#include <QRegularExpression>

#include <algorithm>

namespace kelvor {

namespace {

enum Privilege { Select = 1, Insert = 2, Update = 4, Delete = 8 };

// The statements the program runs itself, beside the datasets, with the
// privileges they need. Every SQL text in src/ outside the catalogue is
// covered here (the test grants_test reads the sources to make sure). A
// SELECT ... WITH LOCK needs UPDATE on its table.
struct DirectAccess {
    const char* table;
    int privileges;
};
constexpr DirectAccess directAccess[] = {
    // Claiming and releasing a stay's summary, unposting it (src/summary):
    // the stay is locked while its summary is created.
    {"HIS_PHICCF4", Select | Insert | Update},
    {"HIS_HOSPITALRECORD", Select | Update},
    // Counting the list's summary statuses (src/data/calcfields.cpp).
    {"HIS_PHICCF4", Select},
    // User administration claims a free row under lock (src/users).
    {"USERADMIN", Select | Insert | Update},
    // A medicine added on the medicine record (src/medication/fmeds.cpp).
    {"LIB_MEDICINE", Insert},
    // The electronic CF4 (src/documents/cf4xml.cpp).
    {"SYS_COMPANYLIST", Select},
    {"HIS_DOCTORSORDER", Select},
};
// The generators the program's own statements draw from: a new summary's
// key (src/summary/stayclaim.cpp).
constexpr const char* directGenerators[] = {"HIS_PHICCF4ID"};

void add(ProgramAccess& access, const QString& table, int privileges) {
    TablePrivileges& p = access.tables[table.toUpper()];
    p.select = p.select || (privileges & Select);
    p.insert = p.insert || (privileges & Insert);
    p.update = p.update || (privileges & Update);
    p.remove = p.remove || (privileges & Delete);
}

void addGenerator(ProgramAccess& access, const QString& generator) {
    const QString name = generator.toUpper();
    if (!name.isEmpty() && !access.generators.contains(name))
        access.generators << name;
}

} // namespace

QString TablePrivileges::text() const {
    QStringList names;
    if (select)
        names << QStringLiteral("SELECT");
    if (insert)
        names << QStringLiteral("INSERT");
    if (update)
        names << QStringLiteral("UPDATE");
    if (remove)
        names << QStringLiteral("DELETE");
    return names.join(QStringLiteral(", "));
}

QStringList tablesRead(const QString& sql) {
    static const QRegularExpression named(QStringLiteral("\\b(?:FROM|JOIN)\\s+([A-Z_][A-Z0-9_$]*)"),
                                          QRegularExpression::CaseInsensitiveOption);
    QStringList tables;
    for (auto it = named.globalMatch(sql); it.hasNext();) {
        const QString table = it.next().captured(1).toUpper();
        if (table.startsWith(QLatin1String("RDB$")) || table.startsWith(QLatin1String("MON$")))
            continue;
        if (!tables.contains(table))
            tables << table;
    }
    return tables;
}

ProgramAccess programAccess() {
    ProgramAccess access;
    for (const CatalogueQuery& query : catalogueQueries()) {
        for (const QString& table : tablesRead(query.sql))
            add(access, table, Select);
        if (!query.updateTable.isEmpty()) {
            // Apply writes new rows and changed ones; a row is updated by its
            // key, which is read (WHERE ID = ?).
            add(access, query.updateTable, Select | Insert | Update | (query.deletes ? Delete : 0));
        }
        addGenerator(access, query.generator);
    }
    for (const DirectAccess& direct : directAccess)
        add(access, QLatin1String(direct.table), direct.privileges);
    for (const char* generator : directGenerators)
        addGenerator(access, QLatin1String(generator));
    std::sort(access.generators.begin(), access.generators.end());
    return access;
}

QStringList grantStatements(const QString& user, const QString& role) {
    const QString grantee = role.isEmpty() ? user : role;
    QStringList statements;
    if (!role.isEmpty())
        statements << QStringLiteral("CREATE ROLE %1").arg(role);
    const ProgramAccess access = programAccess();
    for (auto it = access.tables.cbegin(); it != access.tables.cend(); ++it)
        statements << QStringLiteral("GRANT %1 ON %2 TO %3").arg(it->text(), it.key(), grantee);
    for (const QString& generator : access.generators)
        statements << QStringLiteral("GRANT USAGE ON GENERATOR %1 TO %2").arg(generator, grantee);
    if (!role.isEmpty())
        statements << QStringLiteral("GRANT %1 TO %2").arg(role, user);
    return statements;
}

} // namespace kelvor
