#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Error.h"

#include <utility>

namespace Engine {

/// Runs a function when the enclosing scope is left, by any path.
template<typename Function>
class [[nodiscard]] ScopeGuard {
public:
    explicit ScopeGuard(Function onExit) : function(std::move(onExit)) {}
    ScopeGuard(const ScopeGuard&) = delete;
    ScopeGuard& operator=(const ScopeGuard&) = delete;
    ~ScopeGuard()
    {
        if (armed)
            function();
    }

    void Dismiss() { armed = false; }

private:
    Function function;
    bool armed = true;
};

/// Keeps a flag raised until the enclosing scope is left: `const auto busy = RaiseFlag(isBuying);`.
inline auto RaiseFlag(bool& flag)
{
    flag = true;
    return ScopeGuard([&flag] { flag = false; });
}

/// Something that is held, such as an indicator or an input lock, and let go exactly once. Unlike a `ScopeGuard` it
/// can be returned, moved and kept in a member.
class [[nodiscard]] Hold {
public:
    Hold() = default;
    explicit Hold(Callback<> onRelease);
    Hold(Hold&& other) noexcept;
    Hold& operator=(Hold other) noexcept;
    ~Hold();

    explicit operator bool() const { return static_cast<bool>(release); }
    void Release();

private:
    Callback<> release;
};

} // namespace Engine
