#pragma once
// Hands the heap's free memory back to the system. Pictures are large and short-lived: when a
// screen goes, the allocator keeps the pages it freed, so resident memory only ever grows. Called
// where a whole screen has just been freed; does nothing where the allocator cannot do it.
class HeapRelease {
public:
    // Returns free heap pages to the system; true when the allocator could be asked.
    static bool release_free_memory();
};
