#pragma once

namespace db {

// Local date-times are converted by the C library, which, while TZ is unset, checks the
// zone file again at every conversion (a file-system call each, most of the cost of a
// catalog read's date-times). Naming that same file in TZ lets it be read once, with the
// same results. Call before the first date-time; a TZ already set is left as it is.
void ReadLocalTimeZoneOnce();

} // namespace db
