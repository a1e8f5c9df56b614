#include "engine/core/SystemLibrary.h"

#include "engine/core/Error.h"

#include <dlfcn.h>

namespace Engine {

SystemLibrary::SystemLibrary(std::string fileName) : fileName(std::move(fileName))
{
    // A scope of its own, as the game's libraries have (src/Launch.cpp): its names stay out of the search for every
    // other library's, and one that needs it too shares this copy.
    handle = ::dlopen(this->fileName.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!handle)
        throw Error("The library {0} could not be opened: {1}", this->fileName, ::dlerror());
}

void* SystemLibrary::Find(const char* name) const
{
    void* const entry = ::dlsym(handle, name);
    if (!entry)
        throw Error("The library {0} has no function {1}", fileName, name);
    return entry;
}

} // namespace Engine
