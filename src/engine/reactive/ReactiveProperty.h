#pragma once

#include "engine/reactive/Subject.h"

#include <concepts>

namespace Engine {

/// When a property tells its observers of a write. A type without `==` counts as changed at every write.
enum class Notify { OnChange, OnEveryWrite };

/// A value and the stream of its changes. A new observer hears the current value at once; `Skip(1)` leaves that out.
/// Hand it out as `const ReactiveProperty<T>&`, which can be read and observed but not set.
template<typename T>
class ReactiveProperty : public Observable<T> {
public:
    ReactiveProperty() : ReactiveProperty(T()) {}
    explicit ReactiveProperty(T initial, Notify notify = Notify::OnChange)
        : ReactiveProperty(Make<State>(std::move(initial), notify), Adopt())
    {}
    ReactiveProperty(const ReactiveProperty&) = delete;
    ReactiveProperty& operator=(const ReactiveProperty&) = delete;

    const T& Value() const { return state->value; }

    void SetValue(T value)
    {
        if constexpr (std::equality_comparable<T>) {
            if (state->notify == Notify::OnChange && state->value == value)
                return;
        }
        SetValueAndForceNotify(std::move(value));
    }

    // NOLINTNEXTLINE(performance-unnecessary-value-param): the copy is what the observers are given.
    void SetValueAndForceNotify(T value)
    {
        state->value = value;
        state->values.Emit(value); // A copy: an observer may set the property again.
    }

    bool HasObservers() const { return state->values.HasListeners(); }

private:
    struct Adopt {};
    struct State final : Detail::Broadcast<T> {
        State(T initial, Notify when) : value(std::move(initial)), notify(when) {}
        T value;
        Notify notify;
    };

    ReactiveProperty(const Ref<State>& shared, Adopt)
        : Observable<T>([source = Weak(shared)](const Observer<T>& observer) {
              if (const Ref<State> live = source.Lock()) {
                  live->Add(observer);
                  observer.OnNext(T(live->value));
              }
          }),
          state(shared)
    {}

    Ref<State> state;
};

} // namespace Engine
