/*
 * Answers questions about a node by walking from the node itself up to its topmost ancestor on
 * each call, keeping nothing in between.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/Fields.h"

namespace Engine {

REGISTER_IMPLICIT_COMPONENT(CanvasGroup);

void CanvasGroup::Describe(Fields& fields)
{
    FIELDS(alpha, interactable, blocksRaycasts);
}

float CanvasGroup::AlphaOf(const Node& node)
{
    float product = 1;
    for (const Node* above = &node; above; above = above->ParentPointer()) {
        // A disabled group counts as absent; enabled ones with alphas 0.5 and 0.4 give 0.2.
        if (const auto group = above->Get<CanvasGroup>(); group && group->IsEnabled())
            product *= Clamp01(group->alpha);
    }
    return product;
}

Ref<CanvasGroup> CanvasGroup::LockOf(const Node& node)
{
    for (const Node* above = &node; above; above = above->ParentPointer()) {
        if (auto group = above->Get<CanvasGroup>(); group && group->IsEnabled() && !group->interactable)
            return group;
    }
    return nullptr;
}

} // namespace Engine
