#pragma once

#include "engine/core/Ref.h"

#include <type_traits>
#include <utility>

namespace Engine {

namespace Detail {

/// The part of a callback that does not depend on its signature.
struct CallbackBody : Object {
    Weak<const Object> owner;
    bool hasOwner = false;

    bool IsLive() const { return !hasOwner || owner; }
    /// Names the owner. Out of line, where the static analyser cannot read its test for an empty owner as a sign that
    /// the `this` that a callback names may be null.
    void SetOwner(const Object* given);
};

/// A function may take all of a callback's arguments or none of them.
template<typename Function, typename... Arguments>
concept Listener = std::is_invocable_v<Function&, Arguments...> || std::is_invocable_v<Function&>;

template<typename Function>
concept CapturesNothing = std::is_empty_v<Function> || std::is_function_v<std::remove_pointer_t<Function>>;

} // namespace Detail

template<typename Signature = void()>
class Callback;

/// A function to call later that cannot dangle. One that captures anything names an owner, which it holds during the
/// call: `Setup({this, [this] { Refresh(); }})` or `Setup({this, &Shop::Refresh})`. Calling one that is empty, or
/// whose owner is gone, does nothing and gives a default value. It may be replaced or dropped while it runs.
template<typename Result, typename... Arguments>
class Callback<Result(Arguments...)> {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    template<Detail::Listener<Arguments...> Function>
        requires Detail::CapturesNothing<Function>
    Callback(Function function) : body(Make<Closure<Function>>(std::move(function)))
    {}

    template<Detail::Listener<Arguments...> Function>
        requires(!std::is_member_function_pointer_v<Function>)
    Callback(Owner owner, Function function) : body(Make<Closure<Function>>(std::move(function)))
    {
        body->SetOwner(owner.Get());
    }

    template<typename Class, typename Method>
        requires std::is_member_function_pointer_v<Method>
    Callback(Class* owner, Method method)
        : Callback(owner, [owner, method](Arguments&&... arguments) {
              if constexpr (std::is_invocable_v<Method, Class*, Arguments...>)
                  return (owner->*method)(std::forward<Arguments>(arguments)...);
              else
                  return (owner->*method)();
          })
    {}

    /// Whether a call would reach a function.
    explicit operator bool() const { return body && body->IsLive(); }

    Result operator()(Arguments... arguments) const
    {
        if (!*this)
            return Result();
        const Ref<Body> running = body;
        const Ref<const Object> owner = running->owner.Lock();
        return running->Invoke(std::forward<Arguments>(arguments)...);
    }

    /// The owner it was given; null when it has none or that is freed.
    const Object* GetOwner() const { return body ? body->owner.Get() : nullptr; }

private:
    /// Past the call itself, which takes its arguments as the signature says, they are handed on by reference, so a
    /// function that takes a reference is given the caller's value without another copy.
    struct Body : Detail::CallbackBody {
        virtual Result Invoke(Arguments&&... arguments) = 0;
    };

    template<typename Function>
    struct Closure final : Body {
        explicit Closure(Function&& function) : function(std::move(function)) {}

        Result Invoke(Arguments&&... arguments) override
        {
            if constexpr (std::is_invocable_v<Function&, Arguments...>)
                return static_cast<Result>(function(std::forward<Arguments>(arguments)...));
            else
                return static_cast<Result>(function());
        }

        Function function;
    };

    Ref<Body> body;
};

} // namespace Engine
