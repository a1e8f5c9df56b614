#include "app/field/overhead/VizirivOverhead.h"

#include "app/core/extensions/AnimatorExtension.h"
#include "app/ui/OthersText.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/async/Wait.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "engine/core/FrameLoop.h"
#include "engine/core/Time.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace Verant::Pomlet {

REGISTER_COMPONENT(VizirivOverhead);
REGISTER_COMPONENT(PomletLevelUpAnimation);
REGISTER_COMPONENT(PomletGasSoundAnimation);

void VizirivOverhead::Describe(Fields& fields)
{
    FIELDS(canvas, text, namePlate, birthIcon, birthYamiIcon, canvasGroup);
}

void VizirivOverhead::Initialize(const std::string& name, int directionIndex, int colorIndex, bool birthday, bool yami,
                                 float feedScale)
{
    GetNode().SetLocalScale(Vec3(CanvasScale));
    Node& plate = namePlate->GetNode();
    if (feedScale > 0)
        plate.SetLocalScale(plate.LocalScale() / feedScale);
    if (const auto rectangle = plate.Get<RectTransform>()) {
        const Vec2 position = rectangle->AnchoredPosition();
        rectangle->SetAnchoredPosition(position + Vec2(directionIndex != 0 ? DirectionShift : -DirectionShift, 0));
    }
    namePlate->SetColor(colorIndex == 0 ? OwnColor : OthersColor);
    text->SetColor(colorIndex == 0 ? OthersColor : OwnColor);
    isBirthday = birthday;
    birthIcon->SetActive(birthday && !yami);
    birthYamiIcon->SetActive(birthday && yami);
    SetName(name);
}

void VizirivOverhead::SetName(const std::string& name)
{
    if (name.empty()) {
        namePlate->SetActive(false);
        return;
    }
    text->SetText(OthersText(name));
    FadeInName();
}

namespace {

/// The plates that stand upright now, which are those being shown or faded; each leaves when its fade-out ends.
std::vector<Weak<VizirivOverhead>>& PlatesInSight()
{
    static std::vector<Weak<VizirivOverhead>> plates;
    return plates;
}

} // namespace

void VizirivOverhead::KeepUpright()
{
    // In the layout phase, once the walks, the tweens, the animators and the camera have moved for the frame: a place
    // chosen earlier would be one for where the creature and the view stood in the frame before.
    rotationDisposable.Dispose();
    rotationDisposable = FrameLoop::On(Phase::Layout).Connect(this, [this] {
        UpdateRotation();
        KeepPlatesApart();
    });
    auto& plates = PlatesInSight();
    std::erase_if(plates, [this](const Weak<VizirivOverhead>& plate) { return !plate || plate.Get() == this; });
    plates.emplace_back(this);
}

namespace {

struct Obstacle {
    Weak<Component> owner;
    VizirivOverhead::Clearance clearance;
    std::function<std::optional<Rect>()> bounds;
};

std::vector<Obstacle>& Obstacles()
{
    static std::vector<Obstacle> obstacles;
    return obstacles;
}

float CoveredShare(const Rect& plate, const std::vector<Rect>& others)
{
    float covered = 0;
    for (const Rect& other : others) {
        const Rect both = plate.Intersection(other);
        if (!both.IsEmpty())
            covered += both.width * both.height;
    }
    return covered / std::max(plate.width * plate.height, 1e-6f);
}

} // namespace

void VizirivOverhead::KeepClearOf(Component& owner, Clearance clearance, std::function<std::optional<Rect>()> bounds)
{
    auto& obstacles = Obstacles();
    std::erase_if(obstacles, [](const Obstacle& obstacle) { return !obstacle.owner; });
    obstacles.push_back({Weak<Component>(owner), clearance, std::move(bounds)});
}

void VizirivOverhead::KeepPlatesApart()
{
    static std::int64_t doneInFrame = -1;
    if (doneInFrame == Time::FrameCount())
        return;
    doneInFrame = Time::FrameCount();

    struct Placed {
        Ref<VizirivOverhead> plate;
        Rect rest;
        float unit = 1;
        std::optional<float> floor;
    };
    std::vector<Placed> shown;
    auto& plates = PlatesInSight();
    std::erase_if(plates,
                  [](const Weak<VizirivOverhead>& plate) { return !plate || !plate->rotationDisposable.IsActive(); });
    // Each plate first takes its height over its creature for this frame, which the layout phase gives them in no
    // set order beside this.
    for (const auto& weak : plates) {
        const Ref<VizirivOverhead> plate = weak.Lock();
        if (plate->topFollower.IsActive())
            plate->FollowCreatureTop(true);
    }
    for (const auto& weak : plates) {
        const Ref<VizirivOverhead> plate = weak.Lock();
        const auto rectangle = plate->namePlate ? plate->namePlate->GetNode().Get<RectTransform>() : nullptr;
        if (!plate->IsActiveAndEnabled() || !rectangle || !plate->namePlate->GetNode().IsActiveInHierarchy() ||
            rectangle->Size().y <= 0)
            continue;
        Rect bounds = rectangle->WorldBounds();
        const float unit = bounds.height / rectangle->Size().y;
        bounds.x -= plate->offset.x * unit;
        bounds.y -= plate->offset.y * unit;
        shown.push_back({plate, bounds, unit, plate->floor});
    }
    if (shown.empty())
        return;

    std::vector<Rect> balloons;
    std::vector<Rect> figures;
    // A plate rather stays in sight than steps aside out of it.
    const Ref<Camera> camera = Camera::Main();
    const std::optional<Rect> view = camera ? std::optional<Rect>(camera->VisibleArea()) : std::nullopt;
    auto& obstacles = Obstacles();
    std::erase_if(obstacles, [](const Obstacle& obstacle) { return !obstacle.owner; });
    for (const Obstacle& obstacle : obstacles) {
        if (!obstacle.owner->IsActiveAndEnabled())
            continue;
        if (const std::optional<Rect> box = obstacle.bounds(); box && !box->IsEmpty())
            (obstacle.clearance == Clearance::Never ? balloons : figures).push_back(*box);
    }

    // The creature nearer the viewer stands lower on the island: its plate chooses first, and the ones behind give
    // way. A place that covers a plate or a balloon, or lies out of sight, costs far more than one that covers a
    // figure, which costs more than a step aside; a plate keeps the place it goes to unless another is clearly better,
    // so that it does not dance about while the figures walk.
    std::ranges::stable_sort(shown, {}, [](const Placed& placed) { return placed.plate->GetNode().WorldPosition().y; });
    constexpr std::array<float, 5> Across{0, -0.55f, 0.55f, -1.1f, 1.1f};
    constexpr std::array<float, 7> Along{0, -1, 1, -2, 2, -3, 3};
    std::vector<Rect> taken;
    for (const Placed& placed : shown) {
        const float gap = PlateGap * placed.unit;
        const Vec2 step{placed.rest.width + gap, placed.rest.height + gap};
        const Vec2 going = placed.plate->target * placed.unit;
        float best = std::numeric_limits<float>::max();
        Rect chosen = placed.rest;
        for (const float along : Along) {
            for (const float across : Across) {
                Rect rect = placed.rest;
                rect.x += across * step.x;
                rect.y += along * step.y;
                Rect padded{rect.x - gap / 2, rect.y - gap / 2, rect.width + gap, rect.height + gap};
                const Vec2 moved = rect.Min() - placed.rest.Min();
                float covering = CoveredShare(padded, taken) + CoveredShare(padded, balloons);
                if (const float outside = view ? 1 - CoveredShare(rect, {*view}) : 0; outside > 1e-3f)
                    covering += outside;
                // Nor does it step down onto its own creature's head.
                if (placed.floor && rect.y < *placed.floor - 1e-4f)
                    covering += 1;
                const bool kept = glm::length(moved - going) < 0.01f * step.y;
                const float cost = (covering > 0 ? 1000 * (1 + covering) : 0) + 10 * CoveredShare(rect, figures) +
                                   std::abs(moved.x) / step.x + std::abs(moved.y) / step.y - (kept ? 0.5f : 0);
                if (cost < best) {
                    best = cost;
                    chosen = rect;
                }
            }
        }
        taken.push_back(chosen);
        placed.plate->GlideTo((chosen.Min() - placed.rest.Min()) / placed.unit);
    }
}

void VizirivOverhead::GlideTo(Vec2 place)
{
    target = place;
    const float blend = 1 - std::exp(-GlideRate * Time::Delta());
    Vec2 next = offset + (target - offset) * blend;
    if (glm::length(target - next) < 0.5f)
        next = target;
    const Vec2 step = next - offset;
    if (step == Vec2(0))
        return;
    offset = next;
    if (const auto rectangle = namePlate->GetNode().Get<RectTransform>())
        rectangle->SetAnchoredPosition(rectangle->AnchoredPosition() + step);
}

void VizirivOverhead::KeepAboveCreature()
{
    // The layout phase comes after the animators and the late updates that bend the ears and swing what hangs, so the
    // top read there is the one drawn in that frame.
    topFollower.Dispose();
    topFollower = FrameLoop::On(Phase::Layout).Connect(this, [this] { FollowCreatureTop(true); });
    FollowCreatureTop(false);
}

void VizirivOverhead::FollowCreatureTop(bool settle)
{
    if (settle) {
        if (topFollowedInFrame == Time::FrameCount())
            return;
        topFollowedInFrame = Time::FrameCount();
    }
    const Ref<Node> body = GetNode().Parent();
    const auto rectangle = namePlate ? namePlate->GetNode().Get<RectTransform>() : nullptr;
    if (!body || !rectangle || !IsActiveAndEnabled() || !namePlate->GetNode().IsActiveInHierarchy() ||
        rectangle->Size().y <= 0)
        return;
    const Rect bounds = rectangle->WorldBounds();
    const float unit = bounds.height / rectangle->Size().y;
    // A creature out of sight is not bent into its pose for drawing; its plate waits until it comes into view, and is
    // placed before that frame is drawn.
    const std::optional<Rect> view = settle ? ViewThisFrame() : std::nullopt;
    if (unit <= 0 || (view && !view->Overlaps(bounds)))
        return;
    const double now = Time::Now();
    const bool partsGone = std::ranges::any_of(creatureParts, [](const Weak<Renderer>& part) { return !part; });
    if (!settle || partsGone || now - partsReadAt >= PartsReadSeconds) {
        ReadCreatureParts(*body, bounds.height);
        partsReadAt = now;
    }
    std::optional<float> top;
    for (const Weak<Renderer>& weak : creatureParts)
        if (const Ref<Renderer> part = weak.Lock(); part && part->IsActiveAndEnabled())
            if (const std::optional<Rect> area = part->WorldBounds())
                top = std::max(top.value_or(area->Max().y), area->Max().y);
    if (!top)
        return;
    floor = *top + TopClearance * unit;
    // Where the plate's bottom would stand unlifted, or lower where it has stepped down out of another's way.
    const float unlifted = bounds.y - (lift + std::max(offset.y, 0.0f)) * unit;
    const float needed = std::max((*floor - unlifted) / unit, 0.0f);
    if (needed >= lift || !settle) {
        liftNeededAt = now;
        SetLift(needed);
    } else if (now - liftNeededAt > HoldSeconds) {
        const float sunk = lift + (needed - lift) * (1 - std::exp(-SinkRate * Time::Delta()));
        SetLift(lift - sunk < 0.5f ? needed : sunk);
    }
}

std::optional<Rect> VizirivOverhead::ViewThisFrame()
{
    static std::int64_t readInFrame = -1;
    static std::optional<Rect> view;
    if (readInFrame != Time::FrameCount()) {
        readInFrame = Time::FrameCount();
        const Ref<Camera> camera = Camera::Main();
        view = camera ? std::optional<Rect>(camera->VisibleArea()) : std::nullopt;
    }
    return view;
}

void VizirivOverhead::ReadCreatureParts(Node& body, float reach)
{
    // Only the parts that come near the top can reach it before the next reading: an ear, a hat, a raised paw. A
    // hidden part may show meanwhile, so it is kept.
    struct Part {
        Ref<Renderer> renderer;
        std::optional<float> top;
    };
    std::vector<Part> parts;
    std::optional<float> highest;
    for (const Ref<Renderer>& part : body.GetAllInChildren<Renderer>(Search::IncludeInactive)) {
        if (part->GetNode().IsWithin(GetNode()))
            continue;
        std::optional<float> top;
        if (part->IsActiveAndEnabled())
            if (const std::optional<Rect> area = part->WorldBounds())
                top = area->Max().y;
        if (top)
            highest = std::max(highest.value_or(*top), *top);
        parts.push_back({part, top});
    }
    creatureParts.clear();
    for (const Part& part : parts)
        if (!part.top || !highest || *part.top >= *highest - reach)
            creatureParts.emplace_back(part.renderer);
}

void VizirivOverhead::SetLift(float value)
{
    if (value == lift)
        return;
    if (const auto rectangle = namePlate->GetNode().Get<RectTransform>())
        rectangle->SetAnchoredPosition(rectangle->AnchoredPosition() + Vec2(0, value - lift));
    lift = value;
}

Fader& VizirivOverhead::NameFader()
{
    if (!nameFader)
        nameFader.emplace(canvasGroup, namePlate ? Ref<Node>(&namePlate->GetNode()) : nullptr);
    return *nameFader;
}

void VizirivOverhead::FadeInName()
{
    KeepUpright();
    ++fadeTurn;
    NameFader().FadeIn(FadeSeconds);
}

void VizirivOverhead::FadeOutName(Callback<> onFinish)
{
    FadeOut(std::move(onFinish)).Forget();
}

bool VizirivOverhead::IsNameShown() const
{
    return IsActiveAndEnabled() && namePlate && namePlate->GetNode().IsActiveInHierarchy();
}

Task<> VizirivOverhead::FadeOut(Callback<> onFinish)
{
    KeepUpright();
    // A name shown again while a birthday's plate lingers, or while the plate fades, keeps it: this fade-out ends.
    const int turn = ++fadeTurn;
    if (isBirthday)
        co_await DelayMilliseconds(BirthdayLingerMilliseconds, Lifetime());
    if (turn != fadeTurn)
        co_return;
    co_await NameFader().FadeOut(FadeSeconds);
    if (turn != fadeTurn)
        co_return;
    rotationDisposable.Dispose();
    if (const auto rectangle = namePlate ? namePlate->GetNode().Get<RectTransform>() : nullptr)
        rectangle->SetAnchoredPosition(rectangle->AnchoredPosition() - offset);
    offset = target = Vec2(0);
    if (namePlate)
        namePlate->SetActive(false);
    if (onFinish)
        onFinish();
}

void VizirivOverhead::UpdateRotation()
{
    if (IsActiveAndEnabled())
        GetNode().SetWorldRotation(Rotation(1, 0, 0, 0));
}

void VizirivOverhead::OnZoom(float zoomScale)
{
    const float scale = std::clamp(1 - zoomScale, 0.4f, 1.0f) * PhysiologyIconScale;
    Node& node = GetNode();
    const auto& children = node.Children();
    const Vec3 anchor = children.empty() ? node.WorldPosition() : children.front()->WorldPosition();
    node.SetLocalScale({scale, scale, node.LocalScale().z});
    if (!children.empty())
        children.front()->SetWorldPosition(anchor);
}

void VizirivOverhead::SetSortOrder()
{
    canvas->SetSortingLayer(SortingLayerName);
    canvas->SetSortingOrder(SortingOrder);
}

void PomletLevelUpAnimation::Describe(Fields& fields)
{
    FIELDS(levelThousandsPlace, levelHundredsPlace, levelTensPlace, levelOnesPlace, levelSprites, levelUpAnimator);
}

void PomletLevelUpAnimation::Initialize(int level, Vec2 position)
{
    levelUpAnimator->SetEnabled(false);
    GetNode().SetLocalPosition({position.x, position.y, -10});
    SetLevel(level);
}

void PomletLevelUpAnimation::SetLevel(int level)
{
    level = std::clamp(level, 0, 9999);
    const auto show = [this](const Ref<SpriteRenderer>& place, int digit, bool active) {
        place->SetActive(active);
        if (active && static_cast<std::size_t>(digit) < levelSprites.size())
            place->SetSprite(levelSprites[static_cast<std::size_t>(digit)]);
    };
    show(levelThousandsPlace, level / 1000 % 10, level > 999);
    show(levelHundredsPlace, level / 100 % 10, level > 99);
    show(levelTensPlace, level / 10 % 10, level > 9);
    show(levelOnesPlace, level % 10, true);
    // A label before the digits, when the art has one, stands just left of the first digit shown.
    const Ref<Node> label = GetNode().FindDescendant("lv");
    if (!label)
        return;
    const std::array places{levelThousandsPlace, levelHundredsPlace, levelTensPlace, levelOnesPlace};
    const auto first =
        std::ranges::find_if(places, [](const Ref<SpriteRenderer>& place) { return place->IsActiveSelf(); });
    const float step =
        levelHundredsPlace->GetNode().LocalPosition().x - levelThousandsPlace->GetNode().LocalPosition().x;
    Vec3 position = label->LocalPosition();
    position.x = (*first)->GetNode().LocalPosition().x - step * LabelGapInSteps;
    label->SetLocalPosition(position);
}

void PomletLevelUpAnimation::PlayAnimation(Callback<> onFinish)
{
    levelUpAnimator->SetEnabled(true);
    AnimatorExtension::Play(levelUpAnimator, StateName, 0, {}, std::move(onFinish));
}

void PomletGasSoundAnimation::Describe(Fields& fields)
{
    FIELDS(gasSpriteMeshInstances, gasAnimator);
}

void PomletGasSoundAnimation::Initialize(Color colour)
{
    gasAnimator->SetEnabled(false);
    for (const auto& mesh : gasSpriteMeshInstances) {
        if (mesh)
            mesh->SetColor(colour);
    }
}

void PomletGasSoundAnimation::PlayAnimation(Callback<> onFinish)
{
    gasAnimator->SetEnabled(true);
    AnimatorExtension::Play(gasAnimator, AnimationName, 0, {}, std::move(onFinish));
}

} // namespace Verant::Pomlet
