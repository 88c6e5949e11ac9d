#pragma once
// A client-side recordset: Open reads every row of the query at once; the
// cursor then moves over them in memory. Shared by reference.
#include "connection.h"

#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace db {

class Recordset
{
public:
    std::shared_ptr<Connection> ActiveConnection;
    int CursorType = -1;
    int LockType = -1;

    // Opens the query on ActiveConnection. An open connection is required;
    // a query the database refuses raises a run-time error.
    void Open(const QString &source, int cursorType = -1, int lockType = -1, int options = -1);
    bool isOpen() const { return m_open; }

    // Reads up to rows rows from the current position (all fields); fails
    // when there is no current record; moves past the rows read.
    std::vector<QVariantList> GetRows(int rows);

    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    // EOF and BOF (EOF is a C macro, hence the spelling).
    bool Eof() const;
    bool Bof() const;
    int RecordCount() const { return int(m_rows.size()); }

    // Fields(name).Value of the current record: Null (an invalid QVariant)
    // when it holds no value. No current record raises error 3021, an
    // unknown name error 3265.
    QVariant Fields(const QString &name) const;
    const QStringList &fieldNames() const { return m_fields; }

private:
    void requireOpen() const;
    void requireCurrent() const;

    bool m_open = false;
    QStringList m_fields;
    std::vector<QVariantList> m_rows;
    int m_pos = 0; // -1 = BOF, size = EOF
};

} // namespace db
