/*
 * Moves and animates a food, and makes foods from templates loaded on demand. FoodCreator builds
 * two levels: a holder node that carries the Food component, and the template's instance below it
 * as the art. Position, drop and pick-up act on the holder, while SetScale acts on what hangs
 * below it. Both kinds of drop end in DropTo, which holds the animation still until the food has
 * landed. Templates are shared by all callers until they are cleared, and a load needs the manager
 * to be set first.
 */
#include "app/field/Food.h"

#include "app/assets/AssetHandler.h"
#include "app/assets/Q7AssetWaiter.h"
#include "app/field/Cell.h"
#include "app/field/MysteryFeedMoveController.h"
#include "app/rigs/AvatarDirectionUtils.h"
#include "app/rigs/RectHolder.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/core/Global.h"
#include "engine/core/Random.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"

#include "enum/item_type.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(Food);

namespace {

constexpr float DirectionScaleZ = 0.001f;

// Loaded templates by item id, next to the manager that loads them, which is not owned. An entry
// may hold null after a load that brought nothing.
struct FoodTemplates {
    std::map<std::string, Ref<Template>> templates;
    AssetHandler* assets = nullptr;

    void Shutdown() { templates.clear(); }
};

FoodTemplates& Shared()
{
    return Global<FoodTemplates>();
}

} // namespace

void Food::SetPosition(Vec3 position)
{
    GetNode().SetWorldPosition(position);
}

void Food::SetScale(float scale)
{
    // Scales the children and not the node itself, so the swelling in PlayPickUpAnimation
    // multiplies with this scale instead of replacing it.
    for (const auto& child : GetNode().Children())
        child->SetLocalScale(Vec3(scale));
}

void Food::SetDirection(Direction direction)
{
    // The cast carries the number over unchanged, so both enums must number their directions
    // alike.
    AvatarDirectionUtils::SetDirection(GetNode(), static_cast<AvatarDef::Direction>(direction), DirectionScaleZ);
}

void Food::SetDirection(AvatarDef::Direction direction)
{
    AvatarDirectionUtils::SetDirection(GetNode(), direction, DirectionScaleZ);
}

void Food::StopMovement()
{
    for (const Ref<MysteryFeedMoveController>& mover :
         GetNode().GetAllInChildren<MysteryFeedMoveController>(Search::IncludeInactive))
        mover->SetMobilityEnabled(false);
}

void Food::Drop(Vec3 treePosition, Callback<> onComplete, bool isAnimation)
{
    Random& random = Random::Shared();
    const Rect& range = PotFoodPositionOffsetRange;
    // The start is relative to the tree but the landing height is not; it is a height in the
    // parent's space. For a tree at (1, 0, 5) and a draw of (-0.5, 10), the food starts at (0.5,
    // 10, 5) and, with a landing height of 3, comes to rest at (0.5, 3, 5).
    const Vec3 start = treePosition + Vec3(random.Range(range.x, range.x + range.width),
                                           random.Range(range.y, range.y + range.height), 0);
    DropTo(start, random.Range(PotFoodDropYRange.x, PotFoodDropYRange.y), std::move(onComplete), isAnimation);
}

void Food::TutorialDrop(Vec3 treePosition, Callback<> onComplete, bool isAnimation)
{
    DropTo(treePosition + TutorialFoodOffset, TutorialFoodDropPosY, std::move(onComplete), isAnimation);
}

void Food::DropTo(Vec3 start, float landingY, Callback<> onComplete, bool isAnimation)
{
    Node& node = GetNode();
    node.SetLocalPosition(start);
    const Vec3 landing(start.x, landingY, start.z);
    const Node* parent = node.ParentPointer();
    // The drawing order is reckoned from a world position, while the fall runs in the parent's
    // space. Taking the landing place and not the start gives the food its final order before it
    // begins to fall.
    const Vec3 worldLanding = parent ? parent->LocalToWorld(landing) : landing;
    Setup(::item_type_enum::FOOD, ItemId(), "Pot", Cell::CalculateOrderInLayer(worldLanding));

    // Held still during the fall; `isAnimation` decides on landing whether it starts to move or
    // stays still.
    PlayDefaultAnimation(false);
    SetDirection(static_cast<Direction>(AvatarDef::Direction::LEFT_DOWN));
    Tweens::MoveLocal(node, landing, FoodDropDurationSec, Ease::InSine)
        .OnComplete(this, [this, onComplete = std::move(onComplete), isAnimation] {
            PlayDefaultAnimation(isAnimation);
            if (onComplete)
                onComplete();
        });
}

void Food::PlayPickUpAnimation(Callback<> onFinish)
{
    const auto& children = GetNode().Children();
    // The first child is the art that InstantiateFood hung there; with its RectHolder removed, the
    // food cannot be picked a second time.
    if (!children.empty()) {
        if (const auto holder = children.front()->GetInChildren<RectHolder>(Search::IncludeInactive))
            RemoveRectHolder(holder);
    }
    StopMovement();
    const Vec3 scale = GetNode().LocalScale() * PickUpAnimationScale;
    // Rise and swelling run together for half a second. The rise is relative: from a local y of 2
    // it ends at 5, and a scale of 1 ends at 1.5. The food is not destroyed here, so that is left
    // to `onFinish`.
    Tweens::NewSequence()
        .Append(Tweens::MoveLocalY(GetNode(), PickUpAnimationMoveY, PickUpAnimationDuration, Ease::OutSine).Relative())
        .Join(Tweens::Scale(GetNode(), scale, PickUpAnimationDuration, Ease::OutBounce))
        .OnComplete(this, [onFinish = std::move(onFinish)] {
            if (onFinish)
                onFinish();
        });
    SetOrder(ForemostOrderInLayer);
}

Ref<Animator> Food::FoodAnimator()
{
    // Only a find is remembered. The component is added before the art is attached, so a search
    // that came too early is repeated at the next call.
    if (!animator)
        animator = GetNode().GetInChildren<Animator>(Search::IncludeInactive);
    return animator;
}

void Food::PlayDefaultAnimation(bool enable)
{
    const auto found = FoodAnimator();
    if (!found)
        return;
    if (!enable)
        ResetAnimation();
    // Holding still means speed 0 on an enabled animator, not a disabled one.
    found->SetEnabled(true);
    found->SetSpeed(enable ? 1.0f : 0.0f);
}

void Food::ResetAnimation()
{
    const auto found = FoodAnimator();
    if (!found)
        return;
    const auto state = found->CurrentState();
    // A hash of 0 means there is no current state to play again.
    if (state.nameHash != 0)
        found->Play(state.nameHash, 0);
}

void FoodCreator::SetManager(AssetHandler* assets)
{
    Shared().assets = assets;
}

void FoodCreator::Clear()
{
    Shared().templates.clear();
}

// Both parameters are taken by value because the coroutine uses them after it has waited, when the
// caller's own may be gone.
Task<Ref<Food>> FoodCreator::CreateAsync(std::string itemId, Ref<Node> parent)
{
    auto& shared = Shared();
    // A null entry counts as a miss and leads to a new load.
    if (const auto found = shared.templates.find(itemId); found != shared.templates.end() && found->second) {
        const auto food = InstantiateFood(*found->second, parent);
        if (food)
            food->SetItemId(itemId);
        co_return food;
    }
    if (!shared.assets)
        co_return nullptr;
    // The last value of the stream counts; nothing at all is kept too, so that it is asked for again.
    const TaskCompletionSource<Ref<Template>> done;
    const auto last = std::make_shared<Ref<Template>>();
    // Owner of the three handlers; as a local of the coroutine it lasts until the load has been
    // awaited.
    const Ref<Object> load = Make<Object>();
    shared.assets->FoodItem().LoadAsync(itemId).Listen(
        {load, [last](const Ref<Template>& loaded) { *last = loaded; }},
        {load, [done](std::exception_ptr error) { done.SetError(std::move(error)); }},
        {load, [done, last] { done.SetResult(*last); }});
    const Ref<Template> loaded = co_await done.GetTask();
    // Two calls for the same item may both load it; the later one simply replaces the entry.
    Shared().templates[itemId] = loaded;
    if (!loaded)
        co_return nullptr;
    const auto food = InstantiateFood(*loaded, parent);
    if (food)
        food->SetItemId(itemId);
    co_return food;
}

Ref<Food> FoodCreator::InstantiateFood(const Engine::Template& food, const Ref<Node>& parent)
{
    const Ref<Node> instance = food.Instantiate();
    if (!instance)
        return nullptr;
    instance->SetLocalPosition(Vec3(0));
    const Ref<Node> holder = Node::Create("Food");
    const auto component = holder->Add<Food>();
    if (parent)
        holder->SetParent(parent, Keep::World);
    // Attached last with its local placement kept, so the art sits at the holder's origin wherever
    // the holder is.
    instance->SetParent(holder, Keep::Local);
    return component;
}

} // namespace Verant::Pomlet
