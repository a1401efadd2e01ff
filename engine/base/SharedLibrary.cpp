#include "engine/base/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

void* sharedLibraryFunction(const char* library, const char* function) {
    // never closed: the library must not be unloaded and loaded afresh with its defaults
    void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
    return handle ? dlsym(handle, function) : nullptr;
}

}  // namespace engine
