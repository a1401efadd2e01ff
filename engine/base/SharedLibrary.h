#pragma once

namespace engine {

// A function of a shared library that SDL loads by itself later (its sound and display backends),
// found by name without linking the library; null when it is not on this system. The library
// stays loaded from then on, so what the function sets holds for the copy SDL gets.
void* sharedLibraryFunction(const char* library, const char* function);

// Calls the library's setter with the handler; false when the library or the setter is missing.
template <typename Handler>
bool setLibraryHandler(const char* library, const char* setter, Handler handler) {
    void* function = sharedLibraryFunction(library, setter);
    if (!function) return false;
    reinterpret_cast<void (*)(Handler)>(function)(handler);
    return true;
}

}  // namespace engine
