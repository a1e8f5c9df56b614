/*
 * Puts an effect under a wrapper node of its own, so that placing it and taking it away leave the
 * effect's inner layout alone.
 */
#include "app/field/EffectPlayer.h"

#include "app/core/extensions/AnimatorExtension.h"
#include "app/field/Cell.h"
#include "engine/animation/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"

namespace Verant::Pomlet::EffectPlayer {

Ref<Node> PlayOneShot(const Engine::Template& effect, std::string_view stateName, Vec3 position,
                      const Ref<Node>& parent, int orderInLayer, Callback<> onFinish, Place place)
{
    const Ref<Node> wrapper = Node::Create("effect", parent);
    if (place == Place::Local)
        wrapper->SetLocalPosition(position);
    else
        wrapper->SetWorldPosition(position);
    const Ref<Node> instance = effect.Instantiate(wrapper);
    // An order of 0 leaves the template's own orders as they are.
    if (orderInLayer != 0)
        Cell::SetOrderInLayerInChildren(*instance, "Pot", orderInLayer);

    // Held weakly, since the wrapper may be gone before the animation ends; `onFinish` comes after
    // the removal.
    const auto finish = [weak = Weak(wrapper), onFinish = std::move(onFinish)] {
        if (weak)
            weak->Destroy();
        if (onFinish)
            onFinish();
    };
    const auto animator = instance->GetInChildren<Animator>(Search::IncludeInactive);
    if (!animator) {
        // Without an animator all is over before the caller gets the wrapper back.
        finish();
        return wrapper;
    }
    AnimatorExtension::Play(animator, stateName, 0, {}, {wrapper, finish});
    return wrapper;
}

} // namespace Verant::Pomlet::EffectPlayer
