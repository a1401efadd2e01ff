#pragma once

#include <cstddef>

namespace engine::refmemory {

// The storage of reference-counted objects, and of what a long list's rows keep beside them (see
// Allocator). Blocks of the common small sizes go on a free list of their size when freed and are
// handed out again, so that a list rebuilt row by row takes the blocks its rows before it left
// instead of asking the heap, whose bins are slow to search after a long list went. They are
// carved from slabs kept for the process. Larger objects, and every object under AddressSanitizer
// (which must see each block freed), come from the heap.
void* allocate(size_t size);
// `size` as given to allocate().
void deallocate(void* block, size_t size);

// Blocks handed out and not freed yet, whatever their size.
size_t blocksInUse();

// A container's storage from the same free lists: for what a row keeps beside its objects (a
// node's children, a label's text), which the heap would hand out after a long list went by
// walking its scattered freed blocks.
template <typename T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <typename U>
    Allocator(const Allocator<U>&) noexcept {}  // NOLINT: converts like std::allocator
    T* allocate(size_t count) { return static_cast<T*>(refmemory::allocate(count * sizeof(T))); }
    void deallocate(T* block, size_t count) noexcept { refmemory::deallocate(block, count * sizeof(T)); }
    template <typename U>
    bool operator==(const Allocator<U>&) const noexcept {
        return true;
    }
    template <typename U>
    bool operator!=(const Allocator<U>&) const noexcept {
        return false;
    }
};

}  // namespace engine::refmemory
