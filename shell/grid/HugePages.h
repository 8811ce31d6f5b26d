#pragma once

#include <cstddef>

// Asks the kernel to back the whole 2 MB pages inside [data, data + bytes) with huge
// pages, where it can. Writing a fresh buffer of hundreds of megabytes page by page
// otherwise costs one page fault per 4 KB, which dominates a large copy. Call it before
// the buffer is first written; elsewhere than on Linux it does nothing.
void AdviseHugePages(void* data, std::size_t bytes);
