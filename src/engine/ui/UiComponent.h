#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

/// A component of the interface: one whose node has a rectangle. Screens, cells and controls derive from it.
class UiComponent : public Component {
public:
    /// The rectangle of its node.
    RectTransform& Rectangle() const
    {
        if (!rectangle.Get())
            rectangle = RectTransform::Of(GetNode());
        return *rectangle;
    }

protected:
    /// A subclass that overrides it calls it.
    void OnAttached() override { Rectangle(); }

    /// Has its rectangle measured and arranged again. Harmless while the node is being destroyed.
    void InvalidateLayout() const
    {
        if (!GetNode().IsDestroyed())
            Rectangle().InvalidateLayout();
    }

private:
    mutable Ref<RectTransform> rectangle;
};

} // namespace Engine
