#include "platform/db/Driver.h"

#include "platform/db/DbError.h"
#include "platform/db/OdbcDriver.h"

#include <algorithm>

namespace db {

QVariantList Session::callWithOutputs(const QString& procedure, const QStringList& inputs,
                                      int outputCount) {
    call(procedure, inputs);
    return QVariantList(outputCount);
}

namespace {
std::vector<std::shared_ptr<Driver>>& registry() {
    static std::vector<std::shared_ptr<Driver>> drivers;
    return drivers;
}
std::shared_ptr<Driver>& odbcFallback() {
    static std::shared_ptr<Driver> odbc = std::make_shared<OdbcDriver>();
    return odbc;
}
} // namespace

void registerDriver(std::shared_ptr<Driver> driver) {
    registry().insert(registry().begin(), std::move(driver));
}

void unregisterDriver(const std::shared_ptr<Driver>& driver) {
    auto& drivers = registry();
    drivers.erase(std::remove(drivers.begin(), drivers.end(), driver), drivers.end());
}

std::shared_ptr<Driver> driverForAlias(const QString& alias) {
    for (const auto& driver : registry())
        if (driver->servesAlias(alias))
            return driver;
    return odbcFallback();
}

} // namespace db
