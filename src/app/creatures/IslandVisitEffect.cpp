/*
 * Loads the arrival and departure templates, while both play calls merely report their end and use
 * neither position nor parent.
 */
#include "app/creatures/IslandVisitEffect.h"

#include "engine/assets/Resources.h"
#include "engine/async/Wait.h"
#include "engine/scene/Template.h"

namespace Verant::Pomlet {

Task<> IslandVisitEffect::InitAsync()
{
    co_await Yield();
    enterEffectTemplate = Resources::TryLoad<Template>(EnterEffectPath);
    outEffectTemplate = Resources::TryLoad<Template>(OutEffectPath);
}

void IslandVisitEffect::PlayInEff(Vec3, const Ref<Node>&, const Callback<>& onFinish)
{
    // The callback runs before this call returns, so a caller must have its state ready before it
    // plays the effect.
    if (onFinish)
        onFinish();
}

void IslandVisitEffect::PlayOutEff(Vec3, const Ref<Node>&, const Callback<>& onFinish)
{
    if (onFinish)
        onFinish();
}

} // namespace Verant::Pomlet
