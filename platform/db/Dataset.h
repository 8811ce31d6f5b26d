#pragma once

#include "platform/db/Driver.h"

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

namespace db {

// The open result of one query, positioned on its current row. Columns are read by
// name (case-insensitive, as DB2 folds unquoted names) or by the position columnIndex
// gives once per statement; a null reads as an empty text, 0, or a null date-time.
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

    // The position of a column (throws when the result has none such); the reads by
    // position below skip the name lookup on every row.
    int columnIndex(const QString& column) const;
    QString text(int column) const;
    // The value itself when it is held as text, else null (read it through text()): large
    // reads share it without a copy.
    const QString* storedText(int column) const {
        const QVariant& v = value(column);
        return v.metaType() == QMetaType::fromType<QString>()
                   ? static_cast<const QString*>(v.constData())
                   : nullptr;
    }
    qint64 integer(int column) const;
    double real(int column) const;
    QDateTime dateTime(int column) const;
    bool isNull(int column) const;
    const QVariant& value(int column) const {
        // Checked inline: large reads call this for every value.
        if (column < 0 || column >= int(row_.size()) || eof_)
            throwNoValue(column);
        return row_[size_t(column)];
    }

    const QStringList& columnNames() const { return names_; }

    // DB2 renders timestamps as 2026-12-12-10.28.38.000000; drivers may give ISO text.
    static QDateTime parseDateTime(const QVariant& value);

private:
    [[noreturn]] void throwNoValue(int column) const;

    std::unique_ptr<Cursor> cursor_;
    QStringList names_;
    std::vector<QVariant> row_;
    bool eof_ = true;
    mutable int lastIndex_ = 0;
};

} // namespace db
