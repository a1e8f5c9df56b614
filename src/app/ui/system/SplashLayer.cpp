/*
 * Plays one splash as three steps in turn, fade in, hold and fade out, about 2.5 seconds in all.
 */
#include "app/ui/system/SplashLayer.h"

#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(SplashLayer);

Task<> SplashLayer::Run()
{
    co_await Fade(0, 1);
    co_await DelayMilliseconds(HoldMilliseconds, Lifetime());
    co_await Fade(1, 0);
}

Task<> SplashLayer::Fade(float from, float to)
{
    // Set at once, so the tween's first frame has no jump.
    SetAlpha(from);
    co_await Tweens::Value(this, from, to, FadeSeconds, [this](float alpha) { SetAlpha(alpha); });
}

} // namespace Verant::Pomlet
