#pragma once

#include "app/core/layer/AbstractSubLayer.h"

namespace Verant::Pomlet {

/// The class that a caller expects a screen to be, in a form that needs no template.
class ScreenClass {
public:
    template<typename T>
    static ScreenClass Of()
    {
        return ScreenClass([](const AbstractSubLayer& screen) { return dynamic_cast<const T*>(&screen) != nullptr; });
    }

    bool Matches(const AbstractSubLayer& screen) const { return test(screen); }

    /// The screen as a `T`; empty for none. Throws when it is of another class.
    template<typename T>
    static Ref<T> Narrow(const Ref<AbstractSubLayer>& screen)
    {
        const Ref<T> narrowed = screen.As<T>();
        if (screen.Get() && !narrowed.Get())
            ThrowWrongClass(*screen);
        return narrowed;
    }

    template<typename T>
    static Task<Ref<T>> Narrow(Task<Ref<AbstractSubLayer>> opening)
    {
        co_return Narrow<T>(co_await opening);
    }

private:
    using Test = bool (*)(const AbstractSubLayer&);

    explicit ScreenClass(Test isInstance) : test(isInstance) {}
    [[noreturn]] static void ThrowWrongClass(const AbstractSubLayer& screen);

    Test test;
};

} // namespace Verant::Pomlet
