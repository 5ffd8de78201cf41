#pragma once

#include "data/dataset.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace kelvor {

struct ColumnDecl {
    const char* name;
    FieldType type;
    int size;
};

// One dataset of the data module, as data. Each subsystem declares its own
// (users/userdata.cpp, summary/summarydata.cpp, ...); the data module builds
// them all, each under its name.
//
// Each query names the line its WHERE text takes (usually the blank line
// before ORDER BY or GROUP BY); where a query has more blank lines than that
// one, nothing fills the others.
struct DatasetDecl {
    const char* name;
    Dataset::Kind kind;
    QStringList sql = {};         // queries: the SQL lines
    int whereLine = -1;           // and the line that takes the WHERE text
    const char* updateTable = ""; // editable queries: the table written on apply
    const char* generator = "";   // and the generator that gives appended rows their ID
    // Whether the program deletes rows of the update table (none does: a
    // cancelled medicine or order is marked, not deleted). The database
    // account is granted DELETE only where this is set.
    bool deletes = false;
    Dataset::UpdateWhere updateWhere = Dataset::UpdateWhere::Key;
    std::vector<ColumnDecl> computed = {}; // computed when read, or filled by the row handler
    QStringList padded = {};               // CHAR columns read with their blanks
    std::vector<ColumnDecl> columns = {};  // in-memory tables: their columns
    QList<Field> (*fieldsOf)() = nullptr;  // or a declaration kept elsewhere
};

using Catalogue = std::vector<DatasetDecl>;

// Every group's entries, the whole program's catalogue. Defined in
// app/programcatalogue.cpp, the one place that knows every subsystem.
Catalogue programCatalogue();

// What one query of the catalogue asks of the database: the SQL it reads
// with, the table its edits are written to and the generator it draws
// appended rows' keys from (empty for a read-only query), and whether the
// program deletes its rows from the database. The database account's grants
// are made from these (see grants.h).
struct CatalogueQuery {
    QString name;
    QString sql;
    QString updateTable;
    QString generator;
    bool deletes = false;
};
// The queries of programCatalogue().
QList<CatalogueQuery> catalogueQueries();

} // namespace kelvor
