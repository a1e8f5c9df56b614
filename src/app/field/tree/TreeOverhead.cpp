#include "app/field/tree/TreeOverhead.h"

#include "app/core/TimeExtention.h"
#include "app/core/TimeUtility.h"
#include "app/rigs/RectHolder.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/animation/Animator.h"
#include "engine/async/Wait.h"
#include "engine/render/Camera.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include "tree/tree.pb.h"

#include <algorithm>
#include <cmath>

namespace Verant::Pomlet {

REGISTER_COMPONENT(TreeOverhead);

namespace {

using Status = TreeOverhead::TreeUIStatus;

constexpr int TapCloseMilliseconds = 450;
constexpr int PeepMilliseconds = 3500;
constexpr int NoteCloseMilliseconds = 500;
/// Pixels between a balloon that has had to float lower and what it keeps clear of.
constexpr float ClearGap = 12;
/// World units below which the balloons are not moved again.
constexpr float MinimumMove = 1e-4f;

/// Whether each edge of one area lies less than a pixel from the other's.
bool IsWithinAPixel(const Rect& a, const Rect& b)
{
    const Vec2 lowGap = glm::abs(a.Min() - b.Min());
    const Vec2 highGap = glm::abs(a.Max() - b.Max());
    return glm::max(glm::max(lowGap.x, lowGap.y), glm::max(highGap.x, highGap.y)) < 1;
}

bool IsIdle(const Ref<Engine::Animator>& animator)
{
    return animator && animator->CurrentState().Is("Idle");
}

} // namespace

void TreeOverhead::BalloonData::Describe(Fields& fields)
{
    FIELDS(status, animator, rect, transform);
}

void TreeOverhead::Describe(Fields& fields)
{
    FIELDS(balloons, peepRect);
    OPTIONAL_FIELDS(fruitTimer);
}

void TreeOverhead::ShowFruit(const std::string& fruitItemId)
{
    // The only item pictures in the balloons are those of the fruit.
    for (const Ref<Q7Image>& picture : GetNode().GetAllInChildren<Q7Image>(Search::IncludeInactive))
        picture->SetItemThumbnailAsync(IconType::Fruit, IconSize::S, fruitItemId);
}

void TreeOverhead::OnStart()
{
    GetNode().SetLocalScale(Vec3(CanvasScale));
}

TreeOverhead::TreeUIStatus TreeOverhead::GetUIStatusByInfo(const ::tree::TreeInfo& info, TreeOwner owner)
{
    if (owner == TreeOwner::Myself && info.exists_reward())
        return Status::Vozovo;
    if (info.has_fruits_info()) {
        const auto& fruits = info.fruits_info();
        switch (owner) {
        case TreeOwner::Myself:
            return info.is_harvested()    ? Status::HarvestMyself
                   : fruits.harvestable() ? Status::Bear
                                          : Status::HarvestErrorFriend;
        case TreeOwner::Friend:
            return fruits.harvestable() ? Status::HarvestOther : Status::HarvestErrorFriend;
        case TreeOwner::Other:
            break;
        }
        return info.waterable() ? Status::WaterOther : Status::HarvestErrorOther;
    }
    if (owner != TreeOwner::Myself)
        return info.waterable() ? Status::WaterOther : Status::WaterErrorOther;
    if (info.current_water() >= info.max_water())
        return info.is_harvested() ? Status::HarvestErrorFriend : Status::Bear;
    if (info.current_water() == info.max_water() - 1)
        return info.waterable() ? Status::WaterLast : Status::WaterErrorMyself;
    return info.waterable() ? Status::WaterMyself : Status::WaterErrorMyself;
}

bool TreeOverhead::GetActiveByInfo(const ::tree::TreeInfo& info, TreeOwner owner)
{
    if (info.has_fruits_info())
        return owner == TreeOwner::Other ? info.waterable() : info.fruits_info().harvestable();
    if (info.exists_reward())
        return true;
    if (owner == TreeOwner::Other)
        return info.waterable();
    return info.waterable() || info.current_water() >= info.max_water();
}

const TreeOverhead::BalloonData* TreeOverhead::Balloon(TreeUIStatus wanted) const
{
    for (const auto& balloon : balloons) {
        if (balloon.status == wanted)
            return &balloon;
    }
    return nullptr;
}

void TreeOverhead::UpdateStatus(const ::tree::TreeInfo& info, TreeOwner owner)
{
    iconActive = GetActiveByInfo(info, owner);
    status = GetUIStatusByInfo(info, owner);
    updateDisposable.Dispose();
    fruitEndTime = info.has_fruits_info() ? info.fruits_info().expire_time() : 0;
    if (fruitEndTime > 0 && fruitTimer) {
        updateDisposable = TimeUtility::GetSecondsUpdateObservable().Subscribe(this, [this](const DateTime&) {
            if (fruitTimer)
                fruitTimer->SetText(TimeExtention::FormatTimeUntil(fruitEndTime));
        });
    }
    UpdateIconShow();

    const auto* balloon = Balloon(status);
    if (balloon && (status == Status::WaterMyself || status == Status::WaterErrorMyself) && info.max_water() > 0) {
        const auto gauge = balloon->transform->FindDescendant("gauge");
        if (const auto fill = gauge ? gauge->Get<Engine::Image>() : nullptr)
            fill->SetFillAmount(static_cast<float>(info.current_water()) / static_cast<float>(info.max_water()));
    }
}

void TreeOverhead::UpdateIconShow()
{
    const bool allowed = iconShow && !iconHide;
    if (waterNoteGuide || harvestNoteGuide) {
        if (const auto* guide = Balloon(waterNoteGuide ? Status::CreateWaterNote : Status::CreateHarvestNote))
            guide->animator->SetBool("show", allowed);
        return;
    }
    for (const auto& balloon : balloons) {
        balloon.animator->SetBool("show", allowed && iconActive && balloon.status == status);
        for (const auto& child : balloon.transform->Children()) {
            if (child->Name() == "icon_on")
                child->SetActive(iconActive);
            else if (child->Name() == "icon_off")
                child->SetActive(!iconActive);
        }
    }
}

void TreeOverhead::ShowIcon(bool show)
{
    iconShow = show;
    UpdateIconShow();
}

void TreeOverhead::HideIcon(bool hide)
{
    iconHide = hide;
    UpdateIconShow();
}

void TreeOverhead::Show(TreeUIStatus wanted)
{
    if (const auto* balloon = Balloon(wanted))
        balloon->animator->SetBool("show", true);
}

void TreeOverhead::PauseIcon(float seconds)
{
    if (!iconShow)
        return;
    iconShow = false;
    UpdateIconShow();
    Pause(static_cast<int>(seconds * 1000)).Forget();
}

Task<> TreeOverhead::Pause(int milliseconds)
{
    co_await DelayMilliseconds(milliseconds, Lifetime());
    iconShow = true;
    UpdateIconShow();
}

void TreeOverhead::TapIcon()
{
    const auto* balloon = Balloon(status);
    if (!balloon)
        return;
    switch (status) {
    case Status::WaterMyself:
    case Status::WaterOther:
    case Status::WaterLast:
    case Status::HarvestMyself:
    case Status::Bear:
    case Status::HarvestOther:
        CloseTapIcon(balloon->animator).Forget();
        return;
    default:
        if (IsIdle(balloon->animator))
            balloon->animator->SetTrigger("tap");
    }
}

Task<> TreeOverhead::CloseTapIcon(Ref<Engine::Animator> animator)
{
    if (!IsIdle(animator))
        co_return;
    animator->SetTrigger("tap");
    co_await DelayMilliseconds(TapCloseMilliseconds, Lifetime());
    if (animator)
        animator->SetBool("show", false);
}

void TreeOverhead::PeepIcon()
{
    const auto* balloon = Balloon(status);
    if (iconActive || !balloon || !balloon->animator->CurrentState().Is("Hide"))
        return;
    Peep(balloon->animator).Forget();
}

Task<> TreeOverhead::Peep(Ref<Engine::Animator> animator)
{
    animator->SetTrigger("peep");
    peeping = true;
    co_await DelayMilliseconds(PeepMilliseconds, Lifetime());
    peeping = false;
}

bool TreeOverhead::IsHit(const Engine::Camera& camera, Vec2 screenPoint, bool peep) const
{
    if (!GetNode().IsActiveInHierarchy() || iconHide)
        return false;
    if (peep && !iconActive && peepRect && peepRect->IsHit(camera, screenPoint))
        return true;
    return std::ranges::any_of(balloons, [&](const BalloonData& balloon) {
        return IsIdle(balloon.animator) && balloon.rect && balloon.rect->IsHit(camera, screenPoint);
    });
}

void TreeOverhead::OnZoom(float zoomScale)
{
    const float t = (zoomScale - 0.2f) * 1.4f;
    const float scale = t < 0 ? 0.016f : (1 - (std::min(t, 0.37f) + 0.2f)) * PhysiologyIconScale;
    Node& node = GetNode();
    const auto& children = node.Children();
    const Vec3 anchor = children.empty() ? node.WorldPosition() : children.front()->WorldPosition();
    node.SetLocalScale({scale, scale, node.LocalScale().z});
    for (const auto& child : children)
        child->SetWorldPosition(anchor);
}

void TreeOverhead::KeepClearOf(const Engine::Camera& camera, std::span<const Rect> taken)
{
    Node& node = GetNode();
    if (!restPosition)
        restPosition = node.LocalPosition();
    // Each frame asks this, so the camera's view is worked out once for all the corners.
    const Matrix toScreen = camera.PixelsFromWorld();
    const auto onScreen = [&toScreen](Vec3 world) { return Vec3(toScreen * glm::dvec4(world, 1)); };
    const float pixelsPerUnit = onScreen({0, 1, 0}).y - onScreen({0, 0, 0}).y;
    if (pixelsPerUnit <= 0)
        return;
    // The balloons all float in one place, so the box around all of them stands for whichever is shown.
    std::optional<Rect> box;
    for (const BalloonData& balloon : balloons) {
        if (!balloon.rect || !balloon.rect->GetNode().IsActiveInHierarchy())
            continue;
        const Rect area = balloon.rect->GetHitAreaRect();
        const Vec2 low(onScreen({area.Min(), 0}));
        const Vec2 high(onScreen({area.Max(), 0}));
        const Rect seen = Rect::FromCorners(glm::min(low, high), glm::max(low, high));
        box = box ? box->Union(seen) : seen;
    }
    if (!box)
        return;
    // From where they float when nothing is in the way.
    box->x -= shiftedBy.x * pixelsPerUnit;
    box->y -= shiftedBy.y * pixelsPerUnit;
    const Vec2 view = camera.PixelSize();
    // Above the view counts as taken too, so that balloons over a crown beyond the top edge come down into sight.
    std::vector<Rect>& areas = clearOf;
    areas.assign(taken.begin(), taken.end());
    areas.push_back({-view.x, view.y, 3 * view.x, std::max(box->Max().y - view.y, 0.0f) + 1});
    const auto spacedOut = [](const Rect& area) {
        return Rect{area.x - ClearGap, area.y - ClearGap, area.width + 2 * ClearGap, area.height + ClearGap};
    };
    // The balloons bob as they float, and the box with them. While the view and what it keeps clear of stand, they
    // stay where they are for as long as that keeps them clear: a still island then moves nothing, and the balloons
    // go on bobbing clear of the areas rather than held still against them.
    // An area that slides, as a message does on its way in, is never quite where it was in the frame before: what is
    // less than a pixel from where it was when they were kept clear leaves them the same room.
    const Vec2 origin(onScreen({0, 0, 0}));
    const bool viewStands = keptView && keptView->origin == origin && keptView->pixelsPerUnit == pixelsPerUnit &&
                            std::ranges::equal(keptView->taken, taken, IsWithinAPixel);
    if (!viewStands) {
        if (!keptView)
            keptView.emplace();
        keptView->origin = origin;
        keptView->pixelsPerUnit = pixelsPerUnit;
        keptView->taken.assign(taken.begin(), taken.end());
    } else {
        Rect kept = *box;
        kept.x += shiftedBy.x * pixelsPerUnit;
        kept.y += shiftedBy.y * pixelsPerUnit;
        if (std::ranges::none_of(areas, [&](const Rect& area) { return kept.Overlaps(spacedOut(area)); }))
            return;
    }
    // Where the box may go: where it floats or against either side of an area, across, brought into the view, for a
    // tree at the edge of the view has its balloons reach past it; where it floats or just below an area, down, never
    // higher than it floats. The nearest place clear of every area wins. Weighing every place at once, rather than
    // stepping out from under one area after another, keeps a box under a column of buttons from stepping down past
    // each of them where one step aside clears them all. They never sink below the foot of the tree they belong to,
    // nor below the view: that far down, the tree itself is out of sight, so with nothing clear higher they stop there.
    const Vec2 floats = box->Min();
    const float widest = std::max(view.x - box->width, 0.0f);
    const Ref<Node> tree = node.Parent();
    const float lowest = std::min(floats.y, std::max(tree ? camera.WorldToScreen(tree->WorldPosition()).y : 0, 0.0f));
    std::optional<Vec2> best;
    bool bestIsHigh = false;
    const auto consider = [&](float x, float y) {
        const Rect placed{std::clamp(x, 0.0f, widest), y, box->width, box->height};
        if (std::ranges::any_of(areas, [&](const Rect& area) { return placed.Overlaps(spacedOut(area)); }))
            return;
        const Vec2 way = placed.Min() - floats;
        const bool isHigh = placed.y >= lowest;
        if (!best || (isHigh && !bestIsHigh) || (isHigh == bestIsHigh && glm::length(way) < glm::length(*best))) {
            best = way;
            bestIsHigh = isHigh;
        }
    };
    const auto considerDown = [&](float x) {
        consider(x, floats.y);
        for (const Rect& area : areas)
            if (const float below = spacedOut(area).y - box->height; below < floats.y)
                consider(x, below);
    };
    considerDown(floats.x);
    for (const Rect& area : areas) {
        const Rect spaced = spacedOut(area);
        considerDown(spaced.x - box->width);
        considerDown(spaced.Max().x);
    }
    // With no place clear at all, they only come into the view across.
    Vec2 shift = best.value_or(Vec2(std::clamp(floats.x, 0.0f, widest) - floats.x, 0));
    if (!bestIsHigh)
        shift.y = std::max(shift.y, lowest - floats.y);
    // A still island moves nothing, so that its frames stay as they were.
    const Vec2 shifted = shift / pixelsPerUnit;
    if (glm::length(shifted - shiftedBy) < MinimumMove)
        return;
    shiftedBy = shifted;
    node.SetLocalPosition(*restPosition);
    if (shifted != Vec2(0))
        node.SetWorldPosition(node.WorldPosition() + Vec3(shifted, 0));
}

void TreeOverhead::ShowWaterNoteGuide()
{
    if (const auto* guide = Balloon(Status::CreateWaterNote)) {
        waterNoteGuide = true;
        guide->animator->SetBool("show", true);
    }
}

void TreeOverhead::ShowHarvestNoteGuide()
{
    if (const auto* guide = Balloon(Status::CreateHarvestNote)) {
        harvestNoteGuide = true;
        guide->animator->SetBool("show", true);
    }
}

void TreeOverhead::CloseWaterNoteGuide()
{
    CloseNoteGuide(Status::CreateWaterNote).Forget();
}

void TreeOverhead::CloseHarvestNoteGuide()
{
    CloseNoteGuide(Status::CreateHarvestNote).Forget();
}

Task<> TreeOverhead::CloseNoteGuide(TreeUIStatus guide)
{
    if (const auto* balloon = Balloon(guide)) {
        const Ref<Engine::Animator> animator = balloon->animator;
        animator->SetTrigger("tap");
        co_await DelayMilliseconds(NoteCloseMilliseconds, Lifetime());
        if (animator)
            animator->SetBool("show", false);
    }
    (guide == Status::CreateWaterNote ? waterNoteGuide : harvestNoteGuide) = false;
    // The balloon of the tree's state comes back at once, so that the next watering is there to tap.
    UpdateIconShow();
}

void TreeOverhead::DeactiveNoteGuide()
{
    waterNoteGuide = false;
    harvestNoteGuide = false;
}

} // namespace Verant::Pomlet
