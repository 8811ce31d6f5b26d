#pragma once

#include <QString>
#include <stdexcept>

namespace db {

// Every failure of a driver or of the database surfaces as this one type,
// carrying the database's own text (e.g. "SQL0204N ... SQLSTATE=42704").
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message, const QString& sqlState = {}, int nativeCode = 0)
        : std::runtime_error(message.toStdString()), message_(message), sqlState_(sqlState),
          nativeCode_(nativeCode) {}

    const QString& message() const { return message_; }
    const QString& sqlState() const { return sqlState_; }
    int nativeCode() const { return nativeCode_; }

private:
    QString message_;
    QString sqlState_;
    int nativeCode_;
};

} // namespace db
