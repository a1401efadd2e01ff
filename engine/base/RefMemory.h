#pragma once

#include <cstddef>

namespace engine::refmemory {

// The storage of reference-counted objects. Blocks of the common small sizes go on a free list of
// their size when freed and are handed out again, so that a list rebuilt row by row takes the
// blocks its rows before it left instead of asking the heap, whose bins are slow to search after
// a long list went. They are carved from slabs kept for the process. Larger objects, and every
// object under AddressSanitizer (which must see each block freed), come from the heap.
void* allocate(size_t size);
// `size` as given to allocate().
void deallocate(void* block, size_t size);

// Blocks handed out and not freed yet, whatever their size.
size_t blocksInUse();

}  // namespace engine::refmemory
