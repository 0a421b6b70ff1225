#include "platform/heap_release.h"

#include <cstdlib> // defines __GLIBC__ under the GNU C library

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void HeapRelease::return_large_blocks() {
#if defined(__GLIBC__)
    // The allocator's own threshold rises to the largest block freed so far, after which every
    // picture lands in the heap and its pages stay there once it is freed.
    static const bool configured = mallopt(M_MMAP_THRESHOLD, LARGE_BLOCK_BYTES) != 0;
    (void)configured;
#endif
}

bool HeapRelease::release_free_memory() {
#if defined(__GLIBC__)
    // Free pages inside the heap too, not only at its top.
    malloc_trim(0);
    return true;
#else
    return false;
#endif
}
