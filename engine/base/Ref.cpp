/*
 * Keeps the reference count inside the object and returns its storage to RefMemory when the count
 * reaches zero.
 */
#include "engine/base/Ref.h"

#include <cassert>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefMemory.h"

namespace engine {

Ref::~Ref() = default;

void* Ref::operator new(size_t size) { return refmemory::allocate(size); }

void* Ref::operator new(size_t size, const std::nothrow_t&) noexcept {
    // The allocator throws when memory runs out; returning null instead makes a nothrow new skip
    // the constructor.
    try {
        return refmemory::allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void Ref::operator delete(void* block, size_t size) { refmemory::deallocate(block, size); }

void Ref::retain() {
    assert(m_referenceCount > 0);
    ++m_referenceCount;
}

void Ref::release() {
    assert(m_referenceCount > 0);
    if (--m_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::shared().add(this);
    return this;
}

}  // namespace engine
