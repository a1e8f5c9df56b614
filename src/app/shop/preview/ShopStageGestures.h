#pragma once

#include "app/Prelude.h"
#include "app/dressup/DressupDefine.h"
#include "engine/core/Math.h"
#include "engine/core/Subscription.h"

namespace Verant::Pomlet {

class GestureLayer;
class ShopHomController;
class ShopPomletController;
class ShopPotItemHolder;

/// How a shop's try-on stage answers the touches of the gesture layer behind the screens: a tap makes the avatar, the
/// creature and the island item under it play and turn, a drag carries a wandering creature or else pans the camera,
/// and a pinch zooms it. A tap while a button's press is being handled is dropped, and a tap holds every button for
/// a moment. The stage's previews outlive it; one that is gone is left out.
class ShopStageGestures : public Object {
public:
    static constexpr float TapLockSeconds = 0.3f;

    ShopStageGestures(Weak<ShopHomController> homController, Weak<ShopPomletController> pomletController,
                      Weak<ShopPotItemHolder> potItemHolder);

    /// Listens to the layer's taps, drags and pinches until `UnregisterGestures`; a second call replaces the first.
    void RegisterGestures(GestureLayer& layer);
    void UnregisterGestures();

    void OnScreenTapped(Vec2 screenPoint);
    void OnScreenScroll(Vec3 delta);
    void OnScreenPinch(float deltaScale);
    void OnCreatureScrollStarted(Vec2 screenPoint);
    void OnCreatureScrollCompleted(Vec2 screenPoint);

    /// A figure looking down to the left turns to look down to the right; any other turns to the left.
    static AvatarDef::Direction GetSwapDirection(AvatarDef::Direction direction);

private:
    Weak<ShopHomController> homController;
    Weak<ShopPomletController> pomletController;
    Weak<ShopPotItemHolder> potItemHolder;
    SubscriptionGroup listeners;
};

} // namespace Verant::Pomlet
