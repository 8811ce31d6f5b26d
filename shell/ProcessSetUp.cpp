#include "shell/ProcessSetUp.h"

#include <csignal>

void SetUpProcess() {
#ifdef SIGXFSZ
    // A write beyond the file size limit (ulimit -f) then fails with "File too large" like
    // any other failed write, instead of ending the program and every window in it.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}
