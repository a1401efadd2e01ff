#include "engine/base/RefMemory.h"

#include <mutex>
#include <new>

namespace engine::refmemory {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr size_t kGrain = 16;  // block sizes step by this, which keeps every block aligned for any object
constexpr size_t kLargest = 1024;
constexpr size_t kSizes = kLargest / kGrain;
constexpr size_t kSlab = 64 * 1024;

struct FreeBlock {
    FreeBlock* next;
};

class Pools {
public:
    void* allocate(size_t size) {
        const std::lock_guard<std::mutex> hold(m_lock);
        ++m_inUse;
        if (!isPooled(size)) return ::operator new(size);
        FreeBlock*& head = m_free[sizeIndex(size)];
        if (!head) carveSlab(sizeIndex(size));
        FreeBlock* block = head;
        head = block->next;
        // the next block of this size is asked for soon, and after a long list went it is far
        // from every cache: fetched now, it is on its way by then
        if (head) __builtin_prefetch(head, 1);
        return block;
    }

    void deallocate(void* memory, size_t size) {
        const std::lock_guard<std::mutex> hold(m_lock);
        --m_inUse;
        if (!isPooled(size)) return ::operator delete(memory);
        auto* block = static_cast<FreeBlock*>(memory);
        block->next = m_free[sizeIndex(size)];
        m_free[sizeIndex(size)] = block;
    }

    size_t inUse() {
        const std::lock_guard<std::mutex> hold(m_lock);
        return m_inUse;
    }

private:
    static bool isPooled(size_t size) { return kPooled && size > 0 && size <= kLargest; }
    static size_t sizeIndex(size_t size) { return (size + kGrain - 1) / kGrain - 1; }

    // a slab's blocks go on the free list in address order, so that rows built one after the
    // other lie side by side
    void carveSlab(size_t index) {
        const size_t blockSize = (index + 1) * kGrain;
        char* slab = static_cast<char*>(::operator new(kSlab));  // kept for the process
        FreeBlock** tail = &m_free[index];
        for (size_t at = 0; at + blockSize <= kSlab; at += blockSize) {
            auto* block = reinterpret_cast<FreeBlock*>(slab + at);
            *tail = block;
            tail = &block->next;
        }
        *tail = nullptr;
    }

    std::mutex m_lock;  // objects may be made and dropped off the engine's thread
    FreeBlock* m_free[kSizes] = {};
    size_t m_inUse = 0;
};

Pools& pools() {
    static Pools* shared = new Pools;  // lives as long as the process, past every object
    return *shared;
}

}  // namespace

void* allocate(size_t size) { return pools().allocate(size); }

void deallocate(void* block, size_t size) { pools().deallocate(block, size); }

size_t blocksInUse() { return pools().inUse(); }

}  // namespace engine::refmemory
