#pragma once

#include <QString>
#include <functional>

// Runs the action once, when this process next reads the file up to its end, before that
// read returns: for tests that put another text in the file's place at the moment the
// settings class has read it and has yet to take its size and time, a moment no hook of the
// program reaches. The test program's own read() stands in front of the system's for that.
void AtEndOfNextRead(const QString& fileName, std::function<void()> action);
