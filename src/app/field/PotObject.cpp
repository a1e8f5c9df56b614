/*
 * Draws, recolours, animates and hit-tests one placed item through the renderers and touch
 * rectangles found below its node. Setup comes first: it stores the type, id, layer and order that
 * later calls read, then searches the children and hands the order to them. The searches are
 * cached, so children added later stay unnoticed until the cache is cleared. Colour fades are
 * stacked by a separate fader, which works on a copy of the mesh list and refers back to its owner
 * weakly.
 */
#include "app/field/PotObject.h"
#include "app/field/PotObjectOverlapColorFader.h"

#include "app/core/extensions/AnimatorExtension.h"
#include "app/field/Cell.h"
#include "app/field/IslandActionItem.h"
#include "app/field/PotLayoutDefine.h"
#include "app/rigs/RectHolder.h"
#include "app/rigs/RigSoundEvents.h"
#include "app/rigs/color/ColorTranslateSprite.h"
#include "app/rigs/pomlet/PomletBodyColor.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tweens.h"
#include "engine/reactive/Streams.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteMesh.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Canvas.h"

#include "enum/item_type.pb.h"

#include <limits>

namespace Verant::Pomlet {

using enum ::item_type_enum::ItemType;

REGISTER_COMPONENT(PotObject);

namespace {

/// The order types that stand for the fixed order of an island item type.
constexpr std::pair<OrderType, ::item_type_enum::ItemType> TypeSets[] = {
    {OrderType::OrderSky, SKY},
    {OrderType::OrderFence, FENCE},
    {OrderType::OrderGround, GROUND},
    {OrderType::OrderRug, RUG},
    {OrderType::OrderTree, TREE},
    {OrderType::OrderBase, BASE},
    {OrderType::OrderIslandBackR, ISLAND_BACK_R},
    {OrderType::OrderIslandBackL, ISLAND_BACK_L},
    {OrderType::OrderIslandFrontR, ISLAND_FRONT_R},
    {OrderType::OrderIslandFrontL, ISLAND_FRONT_L},
    {OrderType::OrderFrontR, FRONT_R},
    {OrderType::OrderFrontL, FRONT_L},
    {OrderType::OrderFrame, FRAME},
};

// An animated item's animator needs both states: the first runs once per tap, the second is the
// rest it returns to.
constexpr std::string_view PlayState = "play";
constexpr std::string_view WaitState = "wait";

} // namespace

/// Stacks running colour fades of an object's sprite meshes, the later over the earlier, and applies the mix every
/// frame while any runs.
struct PotObject::Gathered {
    // An empty optional means not searched yet, while an empty list means searched and nothing
    // found. Items without such parts are therefore not searched again on each call.
    std::optional<std::vector<Ref<SpriteMesh>>> spriteMeshes;
    std::optional<std::vector<Ref<SpriteRenderer>>> spriteRenderers;
    std::optional<std::vector<Ref<MeshRenderer>>> meshRenderers;
    std::optional<std::vector<Ref<Canvas>>> canvases;
    std::optional<std::vector<Ref<ParticleSystem>>> particleRenderers;
    std::optional<std::vector<Ref<SortingGroup>>> sortingGroups;
    std::optional<std::vector<Ref<ColorTranslateSprite>>> colorTranslateSprites;
    /// The first body-colour rules on the object, looked for once.
    std::optional<Ref<PomletBodyColorExtend>> pomletBodyColorExtend;
    // Meshes drawn below the rest of the item. This list is filled from outside and is not a
    // search result, so clearing the cache leaves it alone.
    std::vector<Ref<SpriteMesh>> underOrderList;
    // Null until SetupOverlapColorFader is called.
    std::unique_ptr<PotObjectOverlapColorFader> overlapColorFader;
};

namespace {

// Inactive children are included, so a part that is switched on later already has its layer and
// order. The returned reference points into the cache and ends with the next reset of it.
template<typename T>
const std::vector<Ref<T>>& Collect(Node& node, std::optional<std::vector<Ref<T>>>& cache)
{
    if (!cache)
        cache = node.GetAllInChildren<T>(Search::IncludeInactive);
    return *cache;
}

} // namespace

// Gathered is complete in this source file alone, so the constructor and destructor that create
// and delete it are defined here.
PotObject::PotObject() : gathered(std::make_unique<Gathered>()) {}

PotObject::~PotObject() = default;

void PotObject::AddUnderOrderObject(const Ref<SpriteMesh>& mesh)
{
    // Takes effect the next time orders are handed out, so add the mesh before Setup, or follow
    // with a SetOrder that changes the order or clears the cache.
    gathered->underOrderList.push_back(mesh);
}

PotObjectOverlapColorFader* PotObject::OverlapColorFader() const
{
    return gathered->overlapColorFader.get();
}

const std::vector<Ref<SpriteMesh>>& PotObject::SpriteMeshes()
{
    return Collect(GetNode(), gathered->spriteMeshes);
}
const std::vector<Ref<SpriteRenderer>>& PotObject::SpriteRenderers()
{
    return Collect(GetNode(), gathered->spriteRenderers);
}
const std::vector<Ref<MeshRenderer>>& PotObject::MeshRenderers()
{
    return Collect(GetNode(), gathered->meshRenderers);
}
const std::vector<Ref<Canvas>>& PotObject::Canvases()
{
    return Collect(GetNode(), gathered->canvases);
}
const std::vector<Ref<ParticleSystem>>& PotObject::ParticleRenderers()
{
    return Collect(GetNode(), gathered->particleRenderers);
}
const std::vector<Ref<SortingGroup>>& PotObject::SortingGroups()
{
    return Collect(GetNode(), gathered->sortingGroups);
}

const std::vector<Ref<ColorTranslateSprite>>& PotObject::ColorTranslateSprites()
{
    return Collect(GetNode(), gathered->colorTranslateSprites);
}

void PotObject::SetMainPomletColor(const std::vector<Color>& colours)
{
    // Three colours are needed; a shorter list changes nothing, and further colours are ignored.
    if (colours.size() < 3)
        return;
    if (!gathered->pomletBodyColorExtend)
        gathered->pomletBodyColorExtend = GetNode().GetInChildren<PomletBodyColorExtend>(Search::IncludeInactive);
    const BodyColors chosen{colours[0], colours[1], colours[2]};
    for (const auto& sprite : ColorTranslateSprites()) {
        if (!sprite || sprite->IsDestroyed())
            continue;
        // With body-colour rules on the item, the shown colours are worked out for each sprite
        // from its default colours and the chosen ones. Without rules the chosen colours are used
        // as they are.
        const BodyColors shown = *gathered->pomletBodyColorExtend
                                     ? (*gathered->pomletBodyColorExtend)->GetHsvColor(sprite->DefaultColors(), chosen)
                                     : chosen;
        ColorTranslateParams& params = sprite->Params();
        params.dstColor1 = shown[0];
        params.dstColor2 = shown[1];
        params.dstColor3 = shown[2];
        // Comes after the three colours are written, so the sprite is refreshed once with the full
        // set.
        sprite->Refresh();
    }
}

void PotObject::ClearCache()
{
    // References handed out earlier by the matching getters become invalid here, so take them
    // again afterwards or keep a copy.
    gathered->spriteMeshes.reset();
    gathered->spriteRenderers.reset();
    gathered->meshRenderers.reset();
    gathered->canvases.reset();
    gathered->particleRenderers.reset();
}

void PotObject::RefreshCanvaces()
{
    // Searches again at once, so canvases created since the last search are known the next time
    // orders are handed out. Their order is not changed here.
    gathered->canvases.reset();
    Canvases();
}

void PotObject::Setup(::item_type_enum::ItemType type, std::string id, std::string layer, int order)
{
    // The fields come before the ordering below, which reads the type: while it is ITEM_TYPE_NONE,
    // order extensions on the children are ignored.
    itemType = type;
    itemId = std::move(id);
    layerName = std::move(layer);
    sortOrder = order;
    // The children may have been searched before this call, so the order is given to a fresh
    // search.
    ClearCache();
    SetOrderInLayerInChildren(layerName, sortOrder, true);
    SetupRectHolders();
    animator = Get<Animator>();
    actionItem = Get<IslandActionItem>();
}

void PotObject::SetupRectHolders()
{
    // Rectangles on children that are inactive at this moment are left out and take no touches
    // unless they are added later through AddRectHolder.
    rectHolders = GetNode().GetAllInChildren<RectHolder>(Search::ActiveOnly);
}

void PotObject::SetOrder(int order, bool clearCache)
{
    // Renumbering a layout calls this for each item, so an unchanged order costs nothing. With the
    // cache cleared the work is done even for the same number, since new children may be waiting
    // for it.
    if (order == sortOrder && !clearCache)
        return;
    sortOrder = order;
    if (clearCache)
        ClearCache();
    SetOrderInLayerInChildren(layerName, sortOrder, true);
}

void PotObject::SetOrderInLayerInChildren(std::string_view layer, int order, bool useUnderOrder)
{
    const SortingLayer sortingLayer(layer);
    // Renderers placed through here may carry an order extension that overrides or shifts the
    // item's order.
    const auto place = [&](Sortable& renderer, int rendererOrder) {
        renderer.SetSortingLayer(sortingLayer);
        renderer.SetSortingOrder(SetOrderInLayerExtension(renderer.GetNode(), rendererOrder));
    };
    for (const auto& mesh : SpriteMeshes()) {
        if (!mesh)
            continue;
        // The match is by reference to the same mesh and counts only when the caller asks for it.
        const bool under =
            useUnderOrder && std::ranges::find(gathered->underOrderList, mesh) != gathered->underOrderList.end();
        place(*mesh, under ? order - underOrderValue : order);
    }
    for (const auto& renderer : SpriteRenderers()) {
        if (renderer)
            place(*renderer, order);
    }
    for (const auto& renderer : MeshRenderers()) {
        if (renderer)
            place(*renderer, order);
    }
    for (const auto& canvas : Canvases()) {
        // A canvas already at or above this order is meant to lie over the island and keeps its
        // place. The others go one above the item: an item at 100 puts its canvas at 101. Order
        // extensions do not apply to canvases.
        if (!canvas || canvas->SortingOrder() >= Cell::OverIslandOrder)
            continue;
        canvas->SetSortingLayer(sortingLayer);
        canvas->SetSortingOrder(order + 1);
    }
    for (const auto& particles : ParticleRenderers()) {
        if (particles)
            place(*particles, order);
    }
    for (const auto& group : SortingGroups())
        place(*group, order);
}

int PotObject::SetOrderInLayerExtension(Engine::Node& rendererNode, int order) const
{
    if (itemType == ITEM_TYPE_NONE)
        return order;
    const auto extension = rendererNode.Get<OrderExtension>();
    if (!extension)
        return order;
    // With an item order of 100, an offset of -3 gives 97, while an immediate value of 7 gives 7
    // whatever the item's order is.
    switch (extension->OrderType()) {
    case OrderType::OrderNone:
        return order;
    case OrderType::OrderImmediate:
        return extension->ImmediateValue();
    case OrderType::OrderOffset:
        return order + extension->OffsetValue();
    case OrderType::OrderFoot: {
        // The order follows from where the parent node stands in the world, or the renderer itself
        // when it has no parent. It is worked out when orders are handed out, so a later move does
        // not change it by itself.
        const Ref<Engine::Node> foot = rendererNode.Parent();
        return Cell::CalculateOrderInLayer(foot ? foot->WorldPosition() : rendererNode.WorldPosition()) +
               extension->OffsetValue();
    }
    default:
        // The remaining order types borrow the fixed order of an item type, whatever type this
        // item has.
        return GetOrderTypeOrder(extension->OrderType());
    }
}

int PotObject::GetOrderTypeOrder(OrderType type)
{
    for (const auto& [orderType, itemType] : TypeSets) {
        if (orderType == type)
            return PotLayout::Define::TypeToOrder(itemType);
    }
    // An order type that is not in the table gets 0.
    return 0;
}

bool PotObject::IsHit(const Engine::Camera& camera, Vec2 screenPoint) const
{
    // Before SetupRectHolders has run there is nothing to touch.
    if (!rectHolders)
        return false;
    return std::ranges::any_of(
        *rectHolders, [&](const Ref<RectHolder>& holder) { return holder && holder->IsHit(camera, screenPoint); });
}

std::pair<Vec3, Vec3> PotObject::GetRectBounds() const
{
    // Without rectangles both the centre and the size are zero.
    if (!rectHolders || rectHolders->empty())
        return {Vec3(0), Vec3(0)};
    // Starting from the extremes lets the first rectangle replace both corners, so an item far
    // from the origin does not get bounds that reach back to it.
    Vec2 min(std::numeric_limits<float>::max());
    Vec2 max(std::numeric_limits<float>::lowest());
    for (const auto& holder : *rectHolders) {
        const Rect rect = holder->GetRect();
        min = glm::min(min, rect.Min());
        max = glm::max(max, rect.Max());
    }
    // The first value is the centre, the second the full size. Rectangles from (0, 0) to (2, 2)
    // and from (4, 1) to (6, 3) give the centre (3, 1.5) and the size (6, 3).
    return {Vec3((min + max) / 2.0f, 0), Vec3(max - min, 0)};
}

void PotObject::AddRectHolder(const Ref<RectHolder>& holder)
{
    // A holder that is already listed is not added twice, and before SetupRectHolders the call
    // does nothing.
    if (rectHolders && std::ranges::find(*rectHolders, holder) == rectHolders->end())
        rectHolders->push_back(holder);
}

void PotObject::RemoveRectHolder(const Ref<RectHolder>& holder)
{
    if (rectHolders)
        std::erase(*rectHolders, holder);
}

bool PotObject::HasAnimation() const
{
    // An animator alone is not enough: without a touch rectangle the item counts as not animated,
    // and neither the tap animation nor the rewind runs.
    return animator && rectHolders && !rectHolders->empty();
}

void PotObject::PlayAnimationOneShot()
{
    // Most goods stand still: a tap on one without an animation plays nothing.
    if (isPlayingAnimation || !HasAnimation())
        return;
    // Blocks further taps until the animation has ended; the finish callback or a rewind releases
    // it.
    isPlayingAnimation = true;
    AnimatorExtension::Play(animator, PlayState, 0, {}, {this, [this] {
                                                             isPlayingAnimation = false;
                                                             if (animator)
                                                                 animator->Play(WaitState);
                                                         }});
}

void PotObject::RewindAnimation()
{
    if (!HasAnimation())
        return;
    // Released here as well as in the finish callback, so an animation that was cut short does not
    // block the next tap.
    isPlayingAnimation = false;
    animator->Play(WaitState);
}

void PotObject::StopAnimation()
{
    // The sound is stopped even for items without an animation, where the rewind returns early.
    RewindAnimation();
    if (itemSoundController)
        itemSoundController->StopSound();
}

void PotObject::PlayDefaultAnimation(bool enable)
{
    if (!animator)
        return;
    // Switching off first restarts the current state and then sets the speed to 0, so the item is
    // held in that pose. The animator stays enabled in both cases.
    if (!enable)
        ResetAnimation();
    animator->SetEnabled(true);
    animator->SetSpeed(enable ? 1.0f : 0.0f);
}

void PotObject::ResetAnimation()
{
    if (!animator)
        return;
    const auto state = animator->CurrentState();
    // A hash of 0 is taken as no current state, and then there is nothing to restart.
    if (state.nameHash != 0)
        animator->Play(state.nameHash, 0);
}

void PotObject::SetupSoundEvent(Callback<void(const std::string&)> playSound,
                                Callback<void(const std::string&)> stopSound)
{
    // Reads the item id, so Setup must have run before. A second call replaces the controller.
    itemSoundController = Make<ItemSoundController>(std::move(playSound), std::move(stopSound), itemId, GetNode());
}

void PotObject::SetRendererEnabled(bool enabled)
{
    // Switches drawing alone: the node stays active, so touches and the animator go on working.
    // Canvases and particle systems are not affected.
    for (const auto& mesh : SpriteMeshes()) {
        if (mesh)
            mesh->SetEnabled(enabled);
    }
    for (const auto& renderer : MeshRenderers()) {
        if (renderer)
            renderer->SetEnabled(enabled);
    }
    for (const auto& renderer : SpriteRenderers()) {
        if (renderer)
            renderer->SetEnabled(enabled);
    }
}

void PotObject::SetStoneEffectActive(bool active)
{
    // The stone look is its alpha: on is fully stone.
    for (const auto& mesh : SpriteMeshes()) {
        if (mesh)
            mesh->Recoloring().stone = active ? 1.0f : 0.0f;
    }
}

Task<> PotObject::FadeStoneEffect(float seconds, float from, float to)
{
    // A copy, because the fade runs over many frames and clearing the cache meanwhile would
    // destroy the list behind the reference.
    const auto meshes = SpriteMeshes();
    co_await Tweens::Value(this, from, to, seconds, [meshes](float stone) {
        for (const auto& mesh : meshes) {
            if (mesh)
                mesh->Recoloring().stone = stone;
        }
    });
}

void PotObject::SetupOverlapColorFader()
{
    // The fader receives the meshes known now; those found by a later search are not part of its
    // fades.
    gathered->overlapColorFader = std::make_unique<PotObjectOverlapColorFader>(*this, SpriteMeshes());
}

void PotObject::OnEnable()
{
    // An item hidden in the middle of its animation starts again at rest and can be tapped.
    RewindAnimation();
}

void PotObject::OnDisable()
{
    // A disabled item must not go on sounding.
    if (itemSoundController)
        itemSoundController->StopSound();
}

PotObjectOverlapColorFader::PotObjectOverlapColorFader(PotObject& owner, std::vector<Ref<SpriteMesh>> meshes)
    : meshes(std::move(meshes)), potObject(&owner)
{}

void PotObjectOverlapColorFader::DoFadeSequence(Color first, std::vector<Color> colours, std::vector<float> durations,
                                                std::vector<Engine::Ease> eases, Callback<> onFinish)
{
    // The owner holds this fader, so the fader refers to it weakly; a strong reference would keep
    // both alive for good. Once the owner is gone, no fade starts.
    const auto owner = potObject.Lock();
    if (!owner)
        return;
    // Shared between the list and the steps of the sequence, so the tweens write the colour that
    // UpdateColor reads.
    const auto fader = Make<ColorFader>();
    fader->color = first;
    faders.push_back(fader);

    auto sequence = Tweens::NewSequence();
    // The colours run one after another, each with the duration and ease at its own index. Those
    // two lists need at least as many values as there are colours, since at() throws on a missing
    // one.
    for (std::size_t index = 0; index < colours.size(); ++index) {
        sequence = sequence.Append(Tweens::Property(
            owner, [fader] { return fader->color; }, [fader](Color value) { fader->color = value; }, colours[index],
            durations.at(index), eases.at(index)));
    }
    sequence.OnComplete(owner, [this, fader, onFinish = std::move(onFinish)] {
        std::erase(faders, fader);
        // Other fades may still be running, so the normal look returns and the per-frame update
        // ends with the last of them.
        if (faders.empty()) {
            SetDefaultBlendType();
            disposable.Dispose();
            disposable = {};
        }
        // Called last, when the list and the subscription are already settled, so the callback can
        // start a new fade.
        if (onFinish)
            onFinish();
    });

    // Shows the first colour at once instead of on the next frame update.
    UpdateColor();
    // One subscription serves all running fades, since UpdateColor mixes the whole list.
    if (!disposable.IsActive())
        disposable = Streams::EveryFrame().Subscribe(owner, [this](Unit) { UpdateColor(); });
}

void PotObjectOverlapColorFader::UpdateColor()
{
    if (faders.empty())
        return;
    Vec3 colour(faders.front()->color.r, faders.front()->color.g, faders.front()->color.b);
    float alpha = faders.front()->color.a;
    for (std::size_t index = 1; index < faders.size(); ++index) {
        const Color& next = faders[index]->color;
        colour = Vec3(next.r, next.g, next.b) * next.a + colour * alpha * (1 - next.a);
        // The later fade covers part of what lies below: two fades at 0.5 give 0.5 + 0.5 * (1 -
        // 0.5) = 0.75, and a later fade at full alpha gives 1.
        alpha = next.a + alpha * (1 - next.a);
    }
    SetColor(Color{colour.r, colour.g, colour.b, alpha});
}

void PotObjectOverlapColorFader::SetColor(Color colour)
{
    for (const auto& mesh : meshes) {
        if (!mesh)
            continue;
        // The mode is set along with the colour on each update, because the meshes otherwise
        // multiply their tint.
        mesh->Recoloring().tintMode = TintMode::Overlay;
        mesh->Recoloring().tint = colour;
    }
}

void PotObjectOverlapColorFader::SetDefaultBlendType()
{
    for (const auto& mesh : meshes) {
        if (!mesh)
            continue;
        mesh->Recoloring().tintMode = TintMode::Multiply;
        // White leaves the art unchanged when multiplied. A tint set before the fade is not
        // remembered.
        mesh->Recoloring().tint = Color::White();
    }
}

} // namespace Verant::Pomlet
