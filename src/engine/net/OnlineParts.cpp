#include "engine/net/OnlineParts.h"

#include "engine/core/Error.h"
#include "engine/core/Log.h"

#include <dlfcn.h>

#include <filesystem>

namespace Engine {

namespace {

/// The network library lies beside the engine's own, wherever that was installed.
std::filesystem::path LibraryPath()
{
    Dl_info engine{};
    if (::dladdr(reinterpret_cast<void*>(&LibraryPath), &engine) == 0 || !engine.dli_fname)
        return OnlinePartsLibraryName;
    return std::filesystem::path(engine.dli_fname).parent_path() / OnlinePartsLibraryName;
}

OnlineParts& Open()
{
    const std::filesystem::path path = LibraryPath();
    // A scope of its own, as the game's libraries have (src/Launch.cpp); the engine is shared with it, not loaded
    // again. Never closed: calls, threads and objects of it may live until the process ends.
    void* const handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    const auto entry = handle ? reinterpret_cast<OnlinePartsEntry>(::dlsym(handle, OnlinePartsEntryName)) : nullptr;
    if (!entry) {
        const char* const reason = ::dlerror();
        throw Error("The network library {0} could not be opened: {1}", path.string(), reason ? reason : "no entry");
    }
    Log::Debug("Opened the network library {0}", path.string());
    return *entry();
}

} // namespace

OnlineParts::~OnlineParts() = default;

RpcChannel::Wire::~Wire() = default;

OnlineParts& Online()
{
    // Thread-safe, and tried again after a failure, as any static made on first use.
    static OnlineParts& parts = Open();
    return parts;
}

} // namespace Engine
