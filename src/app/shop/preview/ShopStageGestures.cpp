/*
 * Turns the gesture layer's events into calls on the shop's previews. `RegisterGestures` ties each
 * event to one handler, and the handler locks its weak link to a preview just for that call, so a
 * preview that is gone is passed over. Drags and pinches go to the island alone, while a tap is
 * tested against the avatar, the creature and the island's items in turn. The avatar and creature
 * tests depend on the island too, since its camera is the one they are given.
 */
#include "app/shop/preview/ShopStageGestures.h"

#include "app/dressup/DressupHom.h"
#include "app/dressup/pomlet/DressupPomlet.h"
#include "app/field/PotObject.h"
#include "app/shop/preview/ShopHomController.h"
#include "app/shop/preview/ShopPomletController.h"
#include "app/shop/preview/ShopPotItemHolder.h"
#include "app/ui/system/GestureLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/render/Camera.h"

namespace Verant::Pomlet {

ShopStageGestures::ShopStageGestures(Weak<ShopHomController> hom, Weak<ShopPomletController> pomlet,
                                     Weak<ShopPotItemHolder> island)
    : homController(std::move(hom)), pomletController(std::move(pomlet)), potItemHolder(std::move(island))
{}

void ShopStageGestures::RegisterGestures(GestureLayer& layer)
{
    // The old connections go first; otherwise a second registration would handle each touch twice.
    listeners.Clear();
    listeners.Add(layer.onScreenTapped.Connect(this, [this](Vec2 point) { OnScreenTapped(point); }));
    listeners.Add(layer.onTransform.Connect(this, [this](Vec3 delta) { OnScreenScroll(delta); }));
    listeners.Add(layer.onTransformStarted.Connect(this, [this](Vec2 point) { OnCreatureScrollStarted(point); }));
    listeners.Add(layer.onTransformCompleted.Connect(this, [this](Vec2 point) { OnCreatureScrollCompleted(point); }));
    listeners.Add(layer.onPinch.Connect(this, [this](float delta) { OnScreenPinch(delta); }));
}

void ShopStageGestures::UnregisterGestures()
{
    listeners.Clear();
}

AvatarDef::Direction ShopStageGestures::GetSwapDirection(AvatarDef::Direction direction)
{
    using Direction = AvatarDef::Direction;
    // A figure that starts in some third direction goes to LEFT_DOWN, then RIGHT_DOWN, and swaps
    // between those two from then on, so taps never bring its first direction back.
    return direction == Direction::LEFT_DOWN ? Direction::RIGHT_DOWN : Direction::LEFT_DOWN;
}

void ShopStageGestures::OnScreenTapped(Vec2 point)
{
    if (Q7Button::AnyProcess())
        return;
    // Taken before anything is hit-tested, so a tap that lands on nothing still holds the buttons
    // for `TapLockSeconds`.
    Q7Button::AnyButtonAsync(TapLockSeconds);
    const Ref<ShopPotItemHolder> island = potItemHolder.Lock();
    if (!island)
        return;
    // No camera ends the tap for everything, the island item included, although its own test takes
    // only the point.
    const Ref<Camera> camera = island->TargetCamera();
    if (!camera)
        return;
    // Everything under the finger answers, each in its own way.
    if (const Ref<ShopHomController> hom = homController.Lock())
        if (DressupHom* figure = hom->TryGetHitDurizoda(*camera, point)) {
            figure->PlayAnimationOneShot(Diz::AnimationTypeExtend::Idle1);
            figure->SetDirection(GetSwapDirection(figure->GetDirection()));
        }
    if (const Ref<ShopPomletController> pomlet = pomletController.Lock())
        if (DressupPomlet* creature = pomlet->TryGetHitPomlet(*camera, point)) {
            creature->PlayAnimationOneShot(PomletAnimationType::Idle);
            creature->SetDirection(GetSwapDirection(creature->GetDirection()));
        }
    if (const Ref<PotObject> item = island->TryGetHitItem(point))
        item->PlayAnimationOneShot();
}

void ShopStageGestures::OnScreenScroll(Vec3 delta)
{
    // `OnCreatureScroll` returns true when it has used the drag; the camera pans only on false, so
    // one drag never moves both.
    if (const Ref<ShopPotItemHolder> island = potItemHolder.Lock(); island && !island->OnCreatureScroll(delta))
        island->CameraScroll(delta);
}

void ShopStageGestures::OnScreenPinch(float deltaScale)
{
    if (const Ref<ShopPotItemHolder> island = potItemHolder.Lock())
        island->CameraZoom(deltaScale);
}

void ShopStageGestures::OnCreatureScrollStarted(Vec2 point)
{
    if (const Ref<ShopPotItemHolder> island = potItemHolder.Lock())
        island->OnCreatureScrollStarted(point);
}

void ShopStageGestures::OnCreatureScrollCompleted(Vec2 point)
{
    if (const Ref<ShopPotItemHolder> island = potItemHolder.Lock())
        island->OnCreatureScrollCompleted(point);
}

} // namespace Verant::Pomlet
