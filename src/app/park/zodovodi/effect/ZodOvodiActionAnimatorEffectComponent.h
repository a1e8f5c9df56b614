#pragma once

#include "app/park/zodovodi/effect/ZodOvodiActionEffectComponent.h"

#include <string>
#include <string_view>

namespace Engine {
class Animator;
}

namespace Verant::Pomlet::Park {

/// A trick effect that an animator drives. Nothing moves before `Play`; entering the state named `finishStateName`
/// ("End" unless the template says otherwise) finishes it.
///
///     <ZodOvodiActionAnimatorEffectComponent animator="#board"><Node id="board" states="In: ...; End: ..."/>
class ZodOvodiActionAnimatorEffectComponent : public ZodOvodiActionEffectComponent {
public:
    using ZodOvodiActionEffectComponent::Play;
    Task<> Play(CancellationToken token) override;
    void Pause() override;
    /// Stands still where it is, without finishing: a waiting `Play` goes on waiting.
    void Stop() override;
    void SetTrigger(std::string_view triggerName);

    const Ref<Animator>& GetAnimator() const { return animator; }

    void Describe(Fields& fields) override;

protected:
    Task<> DisposeInternal(CancellationToken token) override;
    void OnCreate() override;
    void OnStart() override;

private:
    Ref<Animator> animator;
    std::string finishStateName = "End";
    bool ready = false;
};

} // namespace Verant::Pomlet::Park
