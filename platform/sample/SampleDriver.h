#pragma once

#include "platform/db/Driver.h"

namespace sample {

// The driver behind the sample instance's aliases.
class SampleDriver : public db::Driver {
public:
    QString name() const override { return QStringLiteral("sample"); }
    bool servesAlias(const QString& alias) const override;
    std::unique_ptr<db::Session> connect(const db::Credentials& credentials) override;
};

} // namespace sample
