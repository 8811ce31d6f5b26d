#pragma once

#include "platform/sample/SqlTokens.h"

#include <cstddef>

// DB2 10.1's special registers as the stand-in answers them: each is a run of words
// (CURRENT LOCK TIMEOUT) whose value comes from the session or is DB2's default.
namespace sample::registers {

enum class Value { Timestamp, Date, Time, User, Server, Member, Path, Timezone, Constant };

struct Register {
    const char* words; // as DB2 spells it, single blanks
    Value value;
    const char* constant; // SQL text for Value::Constant
};

// The register whose words start at t[i], or null; width is set to its tokens (with a
// CURRENT TIMESTAMP precision such as (6)).
const Register* registerAt(const sql::Tokens& t, size_t i, size_t& width);

} // namespace sample::registers
