#pragma once
// Hands the heap's free memory back to the system. Pictures are large and short-lived: freed, their
// pages stay with the allocator, so resident memory only ever grows. Does nothing where the
// allocator cannot be asked.
class HeapRelease {
public:
    // Blocks of a megabyte and more (pictures from 512 × 512 up) come straight from the system
    // and go back to it when freed. Once per process; later calls change nothing.
    static void return_large_blocks();
    // Returns the heap's free pages to the system now; true when the allocator could be asked.
    static bool release_free_memory();

    static constexpr int LARGE_BLOCK_BYTES = 1024 * 1024;
};
