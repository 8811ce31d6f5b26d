#include "platform/db/LocalTimeZone.h"

#include <QByteArray>
#include <QFile>
#include <QtGlobal>
#include <ctime>

namespace db {

void ReadLocalTimeZoneOnce() {
#if defined(__GLIBC__)
    // The file the C library reads when TZ is unset.
    static const char* const kZoneFile = "/etc/localtime";
    if (qEnvironmentVariableIsSet("TZ") || !QFile::exists(QLatin1String(kZoneFile)))
        return;
    qputenv("TZ", QByteArray(":") + kZoneFile);
    tzset();
#endif
}

} // namespace db
