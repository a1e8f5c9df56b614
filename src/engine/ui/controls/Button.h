#pragma once

#include "engine/ui/controls/Selectable.h"

namespace Engine {

/// A control that is tapped. It has no look of its own: give it a `fill` and children.
class Button : public Selectable {
public:
    Button();

    /// `buyButton->OnClick(this, [this] { Buy().Forget(); });`
    template<typename OwnerType, typename Function>
    Subscription OnClick(OwnerType&& owner, Function function)
    {
        return onClick.Connect(owner, std::move(function));
    }
    Subscription OnClick(Callback<> listener) { return onClick.Connect(std::move(listener)); }

    /// Makes this the only listener, as a recycled cell must.
    template<typename... Listener>
    Subscription SetOnClick(Listener&&... listener)
    {
        onClick.Clear();
        return OnClick(std::forward<Listener>(listener)...);
    }

    /// Emits `onClick` if it accepts input. It hears of clicks also while it does not.
    void OnPointerClick(PointerEvent& event) override;

    Signal<> onClick;
};

} // namespace Engine
