/*
 * Open runs a query on the active connection and copies every row and field name into memory. The
 * Move methods, Eof, Bof, GetRows and Fields then work on an index into that copy. Each call
 * except Open throws a run-time error when the recordset is closed, and reads throw when no record
 * is current.
 */
#include "recordset.h"

#include "forms/runtimeerror.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

namespace db {

namespace {
[[noreturn]] void noCurrentRecord()
{
    throw forms::RuntimeError(3021);
}
} // namespace

void Recordset::requireOpen() const
{
    if (!m_open)
        throw forms::RuntimeError(3704, QStringLiteral("Operation is not allowed when the object is closed."));
}

void Recordset::requireCurrent() const
{
    requireOpen();
    // A record is current only while 0 <= m_pos < row count.
    if (m_pos < 0 || m_pos >= int(m_rows.size()))
        noCurrentRecord();
}

void Recordset::Open(const QString &source, int cursorType, int lockType, int)
{
    // -1 keeps the existing setting, and the types are stored even if the open then fails; options
    // are ignored.
    if (cursorType != -1)
        CursorType = cursorType;
    if (lockType != -1)
        LockType = lockType;
    if (m_open)
        throw forms::RuntimeError(3705, QStringLiteral("Operation is not allowed when the object is open."));
    if (!ActiveConnection || !ActiveConnection->isOpen())
        throw forms::RuntimeError(3709, QStringLiteral("The connection cannot be used to perform this operation. It is either closed or invalid in this context."));

    QSqlQuery query(ActiveConnection->database());
    // Forward-only, since the rows are read once into m_rows.
    query.setForwardOnly(true);
    if (!query.exec(source))
        throw forms::RuntimeError(kProviderError, query.lastError().text());
    const QSqlRecord record = query.record();
    m_fields.clear();
    for (int i = 0; i < record.count(); ++i)
        m_fields << record.fieldName(i);
    m_rows.clear();
    while (query.next()) {
        QVariantList row;
        row.reserve(record.count());
        for (int i = 0; i < record.count(); ++i) {
            const QVariant v = query.value(i);
            // SQL NULL becomes an invalid QVariant whatever the column's type.
            row << (v.isNull() ? QVariant() : v);
        }
        m_rows.push_back(std::move(row));
    }
    // With no rows, Eof is true at once.
    m_pos = 0;
    m_open = true;
}

// Copies up to `rows` rows from the current one and moves past them: with 5 rows at position 3,
// GetRows(10) returns 2 and leaves Eof true.
std::vector<QVariantList> Recordset::GetRows(int rows)
{
    requireCurrent();
    std::vector<QVariantList> result;
    while (rows-- > 0 && m_pos < int(m_rows.size()))
        result.push_back(m_rows[size_t(m_pos++)]);
    return result;
}

void Recordset::MoveFirst()
{
    requireOpen();
    if (m_rows.empty())
        noCurrentRecord();
    m_pos = 0;
}

void Recordset::MoveLast()
{
    requireOpen();
    if (m_rows.empty())
        noCurrentRecord();
    m_pos = int(m_rows.size()) - 1;
}

void Recordset::MoveNext()
{
    requireOpen();
    // From the last row this steps onto Eof; only from Eof does it throw.
    if (m_pos >= int(m_rows.size()))
        noCurrentRecord();
    ++m_pos;
}

void Recordset::MovePrevious()
{
    requireOpen();
    // From the first row this steps to -1, where Bof is true; only from there does it throw.
    if (m_pos < 0)
        noCurrentRecord();
    --m_pos;
}

bool Recordset::Eof() const
{
    requireOpen();
    return m_pos >= int(m_rows.size());
}

bool Recordset::Bof() const
{
    requireOpen();
    return m_pos < 0 || m_rows.empty();
}

QVariant Recordset::Fields(const QString &name) const
{
    requireOpen();
    // The first field matching without regard to case wins, and an unknown name throws 3265 even
    // when no record is current.
    int index = -1;
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].compare(name, Qt::CaseInsensitive) == 0) {
            index = i;
            break;
        }
    }
    if (index < 0)
        throw forms::RuntimeError(3265);
    requireCurrent();
    return m_rows[size_t(m_pos)][index];
}

} // namespace db
