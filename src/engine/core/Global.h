#pragma once

namespace Engine {

namespace Detail {

struct GlobalHooks {
    void (*shutdown)();
    void (*free)();
};

void RegisterGlobal(GlobalHooks hooks);

template<typename T>
inline T* globalInstance = nullptr;

template<typename T>
void ShutDownGlobal()
{
    if constexpr (requires { globalInstance<T>->Shutdown(); })
        globalInstance<T>->Shutdown();
}

template<typename T>
void FreeGlobal()
{
    delete globalInstance<T>;
    globalInstance<T> = nullptr;
}

} // namespace Detail

/// The one `T` of this run, made on first use and freed by `ResetGlobals`. All class-wide state lives in one of these,
/// so that a process can start the game many times. Main thread only.
/// If `T` has a `Shutdown()`, it is called while all the other globals are still there.
template<typename T>
T& Global()
{
    if (!Detail::globalInstance<T>) {
        Detail::globalInstance<T> = new T();
        Detail::RegisterGlobal({&Detail::ShutDownGlobal<T>, &Detail::FreeGlobal<T>});
    }
    return *Detail::globalInstance<T>;
}

/// The one `T` if it has been made, else null. For destructors, which should not bring a global back.
template<typename T>
T* FindGlobal()
{
    return Detail::globalInstance<T>;
}

/// Ends the run: shuts the globals down, destroys every node, frees every waiting flow, then frees the globals,
/// the newest first, and last lets the workers finish and joins them.
void ResetGlobals();
/// Whether `ResetGlobals` is running.
bool IsResetting();

} // namespace Engine
