#pragma once

#include "platform/db/Driver.h"

#include <QDateTime>
#include <QString>
#include <memory>
#include <vector>

namespace db {

// The open result of one query, positioned on its current row. Columns are read by
// name (case-insensitive, as DB2 folds unquoted names); a null reads as an empty
// text, 0, or a null date-time.
class Dataset {
public:
    explicit Dataset(std::unique_ptr<Cursor> cursor);
    Dataset(Dataset&&) noexcept;
    Dataset& operator=(Dataset&&) noexcept;
    ~Dataset();

    bool eof() const { return eof_; }
    void next();

    QString text(const QString& column) const;
    qint64 integer(const QString& column) const;
    double real(const QString& column) const;
    QDateTime dateTime(const QString& column) const;
    bool isNull(const QString& column) const;
    const QVariant& value(const QString& column) const;

    const QStringList& columnNames() const { return names_; }

    // Reading by position, for readers that look their columns up once per statement
    // (shell/RowBinding.h): the position of a column (throws when absent), and the current
    // row's value there.
    int columnIndex(const QString& column) const { return indexOf(column); }
    const QVariant& valueAt(int index) const;

    // The conversions the named reads apply to a value.
    static QString toText(const QVariant& value);
    static qint64 toInteger(const QVariant& value);
    static double toReal(const QVariant& value);

    // DB2 renders timestamps as 2026-12-12-10.28.38.000000; drivers may give ISO text.
    static QDateTime parseDateTime(const QVariant& value);

private:
    int indexOf(const QString& column) const;

    std::unique_ptr<Cursor> cursor_;
    QStringList names_;
    std::vector<QVariant> row_;
    bool eof_ = true;
    mutable int lastIndex_ = 0;
};

} // namespace db
