#pragma once

// Process-wide set-up that every run needs before anything else; the program's main and
// the tests' application fixture both call it.
void SetUpProcess();
