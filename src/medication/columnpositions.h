#pragma once

#include "data/dataset.h"

#include <QHash>
#include <QLatin1StringView>
#include <QString>

#include <initializer_list>

namespace kelvor {

// Positions of the columns a long loop reads or writes on every row: a
// dataset's look-up by name makes an upper-cased copy of the name each time,
// this one copies nothing. An unknown name gives -1.
class ColumnPositions {
public:
    ColumnPositions(const Dataset& dataset, std::initializer_list<const char*> names) {
        for (const char* name : names)
            m_index.insert(QLatin1StringView(name), dataset.fieldIndex(QString::fromLatin1(name)));
    }
    int operator[](const char* name) const { return m_index.value(QLatin1StringView(name), -1); }

private:
    QHash<QLatin1StringView, int> m_index;
};

} // namespace kelvor
