#pragma once

#include "engine/ui/UiComponent.h"

namespace Engine {

/// Fades a node and all below it, and switches their controls and touches off. Any element gets one by using one of
/// its fields: `<Row alpha="0.5">`.
class CanvasGroup final : public UiComponent {
public:
    /// The node's group, which is added if it has none.
    static Ref<CanvasGroup> Of(Node& node) { return node.GetOrAdd<CanvasGroup>(); }

    float Alpha() const { return alpha; }
    void SetAlpha(float value)
    {
        const float clamped = Clamp01(value);
        if (std::exchange(alpha, clamped) != clamped)
            MarkChanged();
    }

    /// While false, the controls below ignore touches. They look the same and still cover what is behind.
    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }

    /// While false, touches pass through to what is behind.
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }

    /// The product of the alphas of the groups on a node and above it.
    static float AlphaOf(const Node& node);
    /// The nearest group on a node or above it that is not interactable.
    static Ref<CanvasGroup> LockOf(const Node& node);

    void Describe(Fields& fields) override;

private:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

} // namespace Engine
