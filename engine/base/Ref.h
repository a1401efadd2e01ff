#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

namespace engine {

// Intrusive reference count. An object starts with one reference, held by whoever made it;
// create() functions hand that one over to the autorelease pool.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    // Drops one reference; the object deletes itself at zero.
    void release();
    // Hands one reference to the current autorelease pool, released when the frame ends.
    Ref* autorelease();
    uint32_t referenceCount() const { return m_referenceCount; }

    // Every reference-counted object's storage comes from RefMemory; a delete gives the size of
    // the object's own class, through the virtual destructor.
    static void* operator new(size_t size);
    // Null when there is no memory.
    static void* operator new(size_t size, const std::nothrow_t&) noexcept;
    // Builds an object in storage that operator new gave.
    static void* operator new(size_t size, void* storage) noexcept {
        (void)size;
        return storage;
    }
    static void operator delete(void* block, size_t size);

protected:
    Ref() = default;

private:
    uint32_t m_referenceCount = 1;
};

// A strong handle: retains what it points at and releases it when it lets go.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* object) : m_object(object) {  // NOLINT: implicit, like a raw pointer
        if (m_object) m_object->retain();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.m_object) {}
    RefPtr(RefPtr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    template <typename U>
    RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}  // NOLINT
    ~RefPtr() { reset(); }

    RefPtr& operator=(RefPtr other) noexcept {
        std::swap(m_object, other.m_object);
        return *this;
    }
    void reset() {
        if (m_object) std::exchange(m_object, nullptr)->release();
    }

    T* get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }
    bool operator==(const RefPtr& other) const { return m_object == other.m_object; }
    bool operator!=(const RefPtr& other) const { return m_object != other.m_object; }

private:
    T* m_object = nullptr;
};

// Adopts the reference a `new` made, without retaining again.
template <typename T>
RefPtr<T> adopt(T* object) {
    RefPtr<T> handle(object);
    if (object) object->release();
    return handle;
}

}  // namespace engine
