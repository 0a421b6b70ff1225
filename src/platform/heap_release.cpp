#include "platform/heap_release.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

bool HeapRelease::release_free_memory() {
#if defined(__GLIBC__)
    // Free pages inside the heap too, not only its top: a few milliseconds for a few hundred MiB.
    malloc_trim(0);
    return true;
#else
    return false;
#endif
}
