/*
 * Animates what comes out of a tree: single drops, and rewards that change into another icon when
 * collected. A Setup call gives an object its layer, order and icons, and the Play methods then
 * run tween sequences on its node and renderers. Collecting first kills the running tweens, so
 * that two of them do not drive the same property, and raises the object to the foremost order.
 * The changing reward keeps two renderers, one for the icon before and one for the icon after, and
 * shows one at a time.
 */
#include "app/field/drops/PotDropObject.h"

#include "app/field/Cell.h"
#include "app/ui/widgets/ItemIconSprite.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"

#include "enum/item_type.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(PotDropObject);
REGISTER_COMPONENT(PotDropChangeTicketObject);

namespace {

constexpr float GetRise = 3;
constexpr float GetSeconds = 0.5f;
constexpr float GetScale = 1.5f;
// This delay and the 0.2 second icon fade add up to GetSeconds, so a collected icon vanishes just
// as its rise ends.
constexpr float FadeDelay = 0.3f;
constexpr float IconFadeSeconds = 0.2f;
constexpr float TicketFallSeconds = 0.5f;
constexpr std::string_view AirLotteryTicket = "0001-1-1-ALT";
constexpr std::string_view AirLotteryIcon = "1000-0-022-FN";
constexpr std::string_view LargeBeforeIcon = "1000-0-023-FN";

// A random point in the box from min to max around the tree; depth stays the tree's own.
Vec3 StartBy(Vec3 tree, Vec2 min, Vec2 max)
{
    Random& random = Random::Shared();
    return tree + Vec3(random.Range(min.x, max.x), random.Range(min.y, max.y), 0);
}

Tween FadeTo(const Ref<SpriteRenderer>& renderer, float alpha, float seconds)
{
    return Tweens::Fade(renderer, alpha, seconds);
}

} // namespace

void PotDropObject::Describe(Fields& fields)
{
    FIELDS(spriteRenderer, itemIconSprite);
    OPTIONAL_FIELDS(fadeDuration, gpSprites, dropPositionMin, dropPositionMax, dropDistanceMin, dropDistanceMax,
                    dropEase, dropDuration, risingDistance, risingEase, risingDuration);
}

// An unchanged order returns early, which spares the walk over the children.
void PotDropObject::ApplyOrder(int order)
{
    if (order == SortOrder())
        return;
    SetSortOrder(order);
    SetOrderInLayerInChildren(LayerName(), order, true);
}

void PotDropObject::Setup(::item_type_enum::ItemType type, std::string id, std::string layer, int order)
{
    PotObject::Setup(type, id, std::move(layer), order);
    // The old picture goes at once, since the new one arrives later; with an empty id the renderer
    // stays blank.
    spriteRenderer->SetSprite(nullptr);
    if (!id.empty())
        itemIconSprite->SetItemThumbnailAsync(IconType::TrimmedFood, IconSize::M, id, true);
}

// Goes straight to the base Setup and asks for no icon, because PlayGpDropAnimation picks the
// coin's sprite.
void PotDropObject::SetupGp(std::string layer, int order)
{
    PotObject::Setup(::item_type_enum::ZEVOZUZ, {}, std::move(layer), order);
}

void PotDropObject::PlayGpDropAnimation(Vec3 treePosition)
{
    Node& node = GetNode();
    const Vec3 start = StartBy(treePosition, dropPositionMin, dropPositionMax);
    node.SetLocalPosition(start);
    const Vec3 end = start + Vec3(0, Random::Shared().Range(dropDistanceMin, dropDistanceMax), 0);
    if (!gpSprites.empty())
        spriteRenderer->SetSprite(Random::Shared().Pick(gpSprites));
    spriteRenderer->SetEnabled(true);
    spriteRenderer->SetColor(Color::White().WithAlpha(0));

    // Append starts a new step and Join runs beside it. With the default times the first step
    // lasts 0.5 seconds, the longer of fade and move; the coin then rises for another 0.5 while
    // its fade-out runs from 0.8 to 1.0, and the node is destroyed at the end.
    Tweens::NewSequence()
        .Append(FadeTo(spriteRenderer, 1, fadeDuration))
        .Join(Tweens::MoveLocal(node, end, dropDuration, dropEase))
        .Append(Tweens::MoveLocalY(node, risingDistance, risingDuration, risingEase).Relative())
        .Join(Tweens::Scale(node, GetScale, GetSeconds, Ease::OutBounce))
        .Join(FadeTo(spriteRenderer, 0, fadeDuration).Delayed(FadeDelay))
        .OnComplete(this, [this] { GetNode().Destroy(); });
}

// Unlike the coin's own animation this one does not destroy the node; what follows is left to
// onComplete, which may be empty.
void PotDropObject::PlayGetAnimation(Callback<> onComplete)
{
    Tweens::Kill(GetNode());
    Tweens::Kill(spriteRenderer);
    Tweens::NewSequence()
        .Append(Tweens::MoveLocalY(GetNode(), GetRise, GetSeconds, Ease::OutSine).Relative())
        .Join(Tweens::Scale(GetNode(), GetScale, GetSeconds, Ease::OutBounce))
        .Join(FadeTo(spriteRenderer, 0, IconFadeSeconds).Delayed(FadeDelay))
        .OnComplete(this, [onComplete = std::move(onComplete)] {
            if (onComplete)
                onComplete();
        });
    ApplyOrder(ForemostOrderInLayer);
}

void PotDropObject::SetupFeedingObject(Vec3 position)
{
    GetNode().SetWorldPosition(position);
    spriteRenderer->SetEnabled(true);
    // Feed is placed directly in the world, so its order is worked out from that same position.
    ApplyOrder(Cell::CalculateOrderInLayer(position));
}

void PotDropChangeTicketObject::Describe(Fields& fields)
{
    FIELDS(owner, beforeItemSpriteRenderer, beforeItemIconSprite, ticketItemSpriteRenderer, ticketItemIconSprite,
           ticketChangeEff);
    OPTIONAL_FIELDS(dropPositionMin, dropPositionMax, dropDistanceMin, dropDistanceMax, upDistance, upTime, upScaleMax,
                    upScaleMaxTime, upScaleMin, upScaleMinTime, changeScaleMax, changeScaleTime, changeFadeWait);
}

// The effect stays hidden until PlayChangeTicketAnimation switches it on.
void PotDropChangeTicketObject::OnCreate()
{
    ticketChangeEff->SetActive(false);
}

void PotDropChangeTicketObject::ApplyOrder(int order)
{
    if (order == SortOrder())
        return;
    SetSortOrder(order);
    SetOrderInLayerInChildren(LayerName(), order, true);
}

void PotDropChangeTicketObject::Setup(::item_type_enum::ItemType type, std::string id, std::string layer, int order)
{
    PotObject::Setup(type, id, std::move(layer), order);
    // PlayDropAnimation waits until both renderers have a sprite, so clearing them here makes it
    // wait for the new icons instead of starting with old ones.
    beforeItemSpriteRenderer->SetSprite(nullptr);
    ticketItemSpriteRenderer->SetSprite(nullptr);
    beforeItemIconSprite->SetItemThumbnailAsync(IconType::System, IconSize::M, id, true);
    ticketItemIconSprite->SetItemThumbnailAsync(IconType::System, IconSize::M, std::string(DropChangeTicket), true);
    if (id == LargeBeforeIcon)
        beforeItemSpriteRenderer->GetNode().SetLocalScale({2, 2, 1});
}

// Call it after Setup, which asks for the plain ticket icon and would replace this choice. A given
// id wins over the type, and the air lottery ticket is shown by a separate icon id; the type
// decides only when the id is empty.
void PotDropChangeTicketObject::SetupAfterSprite(::item_type_enum::ItemType type, const std::string& id)
{
    std::string shown;
    if (!id.empty())
        shown = id == AirLotteryTicket ? std::string(AirLotteryIcon) : id;
    else
        shown = std::string(type == ::item_type_enum::ZEVOZUZ ? DropChangeGp : DropChangeTicket);
    ticketItemIconSprite->SetItemThumbnailAsync(IconType::System, IconSize::M, shown, true);
}

Task<> PotDropChangeTicketObject::PlayDropAnimation(Vec3 treePosition, Callback<> onComplete,
                                                    CancellationToken cancellation)
{
    Node& node = GetNode();
    const Vec3 start = StartBy(treePosition, dropPositionMin, dropPositionMax);
    node.SetLocalPosition(start);
    const Vec3 target = start + Vec3(0, Random::Shared().Range(dropDistanceMin, dropDistanceMax), 0);
    // The fall starts once both icons are there, so neither the drop nor the later change shows a
    // blank.
    co_await WaitUntil(this, [this] { return beforeItemSpriteRenderer->GetSprite() && true; }, cancellation);
    co_await WaitUntil(this, [this] { return ticketItemSpriteRenderer->GetSprite() && true; }, cancellation);

    // The after icon is switched off but left at full alpha, so enabling it later is enough to
    // show it.
    ticketItemSpriteRenderer->SetEnabled(false);
    ticketItemSpriteRenderer->SetColor(Color::White());
    beforeItemSpriteRenderer->SetEnabled(true);
    beforeItemSpriteRenderer->SetColor(Color::White().WithAlpha(0));
    FadeTo(beforeItemSpriteRenderer, 1, IconFadeSeconds);
    // The fall is not awaited: the task ends as it begins, and onComplete marks the landing half a
    // second later.
    Tweens::MoveLocal(node, target, TicketFallSeconds, Ease::InSine)
        .OnComplete(this, [onComplete = std::move(onComplete)] {
            if (onComplete)
                onComplete();
        });
    // The order is that of the landing place, set before the fall is over. The target is local to
    // the parent, so it is turned into a world position first; without a parent the two are the
    // same.
    const Node* parent = node.ParentPointer();
    ApplyOrder(Cell::CalculateOrderInLayer(parent ? parent->LocalToWorld(target) : target));
}

void PotDropChangeTicketObject::PlayGetAnimation(Callback<> onComplete)
{
    Tweens::Kill(GetNode());
    Tweens::Kill(beforeItemSpriteRenderer);
    Tweens::Kill(ticketItemSpriteRenderer);
    // With the default times the owner grows to 1.5 until 0.2 seconds, then shrinks to 0.75 until
    // 0.5, just as the rise ends. Insert places the shrink at a fixed time from the sequence's
    // start, so it follows upScaleMaxTime. The change of icon comes after all of it.
    Tweens::NewSequence()
        .Append(Tweens::MoveLocalY(GetNode(), upDistance, upTime, Ease::OutSine).Relative())
        .Join(Tweens::Scale(owner, upScaleMax, upScaleMaxTime, Ease::OutBounce))
        .Insert(upScaleMaxTime, Tweens::Scale(owner, upScaleMin, upScaleMinTime, Ease::Linear))
        .OnComplete(this, [this, onComplete = std::move(onComplete)]() mutable {
            PlayChangeTicketAnimation(std::move(onComplete));
        });
    ApplyOrder(PotDropObject::ForemostOrderInLayer);
}

void PotDropChangeTicketObject::PlayChangeTicketAnimation(Callback<> onComplete)
{
    Tweens::Kill(GetNode());
    ticketChangeEff->SetActive(true);
    if (const auto particles = ticketChangeEff->Get<ParticleSystem>())
        particles->Play();
    beforeItemSpriteRenderer->SetEnabled(false);
    ticketItemSpriteRenderer->SetEnabled(true);
    // By default the growth takes 0.3 seconds, but the fade waits 1.0 and lasts 0.2, so onComplete
    // runs after 1.2 seconds.
    Tweens::NewSequence()
        .Append(Tweens::Scale(owner, changeScaleMax, changeScaleTime, Ease::OutBounce))
        .Join(FadeTo(ticketItemSpriteRenderer, 0, IconFadeSeconds).Delayed(changeFadeWait))
        .OnComplete(this, [onComplete = std::move(onComplete)] {
            if (onComplete)
                onComplete();
        });
}

} // namespace Verant::Pomlet
