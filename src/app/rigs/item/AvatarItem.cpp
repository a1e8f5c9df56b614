/*
 * Wraps the node tree of one worn item for a rig. The constructor reads the flags, stash rules and
 * components once and keeps weak handles to them, so later calls lock a handle and skip what has
 * died. Push and Pop keep a count and show or hide through SetActive, while the marked-mesh
 * methods switch sprite meshes directly without looking at that count. Sprite meshes and touch
 * rectangles are collected at first use and then kept, so later changes to the tree do not alter
 * those lists. Teardown covers the attached parts as well as the root.
 */
#include "app/rigs/item/AvatarItem.h"

#include "app/rigs/RectHolder.h"
#include "app/rigs/RigSoundEvents.h"
#include "app/rigs/color/ColorTransFlag.h"
#include "app/rigs/item/FashionFlag.h"
#include "app/rigs/pomlet/PomletBodyColor.h"
#include "engine/animation/Animator.h"
#include "engine/core/Error.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteMesh.h"

#include <algorithm>

namespace Verant::Pomlet {

using AvatarDef::ItemPriority;
using AvatarDef::ItemType;

namespace {

constexpr std::string_view RideNodeName = "ride_pomlet";

// Weak handles keep the item from prolonging the life of what it lists; the iterator pair converts
// each Ref to a Weak.
template<typename T>
std::vector<Weak<T>> WeakAll(const std::vector<Ref<T>>& all)
{
    return {all.begin(), all.end()};
}

// The root's own name is tested first, so a template whose top node carries the name is found as
// well.
Ref<Node> FindNamed(Node& root, std::string_view name)
{
    if (root.Name() == name)
        return root;
    return root.FindDescendant(name);
}

} // namespace

AvatarItem::AvatarItem(const Ref<Node>& item, std::string id) : rootObject(item), itemId(std::move(id))
{
    item->SetWorldPosition({0, 0, 0});
    item->SetWorldRotation({1, 0, 0, 0});
    ReadFlags(*item);
    colorTransFlag = item->Get<ColorTransFlag>();
    fashionActFlag = item->Get<FashionActFlag>();
    if (const auto stash = item->Get<PomletItemStash>()) {
        // The empty map records that the component exists even if it lists no rules.
        // GetStashCondition depends on this: with an empty map Shower gives Undefined, without a
        // map it gives Land.
        stashSituations.emplace();
        // For a repeated situation emplace keeps the first rule and reports false, which becomes
        // an error instead of letting list order decide.
        for (const auto& [situation, condition] : stash->StashSituations())
            if (!stashSituations->emplace(situation, condition).second)
                throw Error("The item {0} gives two stash rules for situation {1}", itemId,
                            static_cast<int>(situation));
    }
    pomletBodyColorExtend = item->Get<PomletBodyColorExtend>();
    rideTransform = FindNamed(*item, RideNodeName);
    // Inactive nodes are included so that a speed set later also reaches parts that are hidden
    // now.
    animators = WeakAll(item->GetAllInChildren<Animator>(Search::IncludeInactive));
    particleSystems = WeakAll(item->GetAllInChildren<ParticleSystem>(Search::IncludeInactive));
}

AvatarItem::~AvatarItem() = default;

// Type and priority are searched separately, and the first match in list order decides each. For
// k_TOP, k_SK and 1001 the type is cast from 4; no value lies from 14 to 18, so the priority comes
// from the switch on the type.
void AvatarItem::ReadFlags(Node& root)
{
    itemType = ItemType::NORMAL;
    Ref<FashionFlag> flagComponent = root.Get<FashionFlagExtensible>();
    if (!flagComponent)
        flagComponent = root.Get<FashionFlag>();
    // Returning before flags is assigned leaves it without a value, and HasFlag then answers false
    // for everything.
    if (!flagComponent) {
        itemPriority = ItemPriority::PRI_NORMAL;
        return;
    }
    flags = flagComponent->Flags();
    hairColors = {flagComponent->ColorHcA(), flagComponent->ColorHcB()};
    const auto value = [](ExternalFashionFlag flag) { return static_cast<int>(flag); };
    const auto type = std::ranges::find_if(*flags, [&](auto flag) { return value(flag) >= 1 && value(flag) <= 10; });
    if (type != flags->end())
        itemType = static_cast<AvatarDef::ItemType>(value(*type));
    // PRI_MAX stands for "no explicit priority" until the check below; only if it is still there
    // does the type choose one.
    itemPriority = ItemPriority::PRI_MAX;
    const auto priority =
        std::ranges::find_if(*flags, [&](auto flag) { return value(flag) >= 14 && value(flag) <= 18; });
    // The subtraction reverses the order: 14 becomes 4, 17 becomes 1 and 18 becomes 0. The cast
    // relies on ItemPriority using these numbers.
    if (priority != flags->end())
        itemPriority = static_cast<AvatarDef::ItemPriority>(18 - value(*priority));
    if (itemPriority != ItemPriority::PRI_MAX)
        return;
    switch (itemType) {
    case ItemType::ACCESSORY:
        itemPriority = ItemPriority::PRI_ACCESSORY;
        break;
    case ItemType::OUTER:
        itemPriority = ItemPriority::PRI_OUTER;
        break;
    case ItemType::INNER:
        itemPriority = ItemPriority::PRI_INNER;
        break;
    case ItemType::UNDERWEAR:
        itemPriority = ItemPriority::PRI_UNDERWEAR;
        break;
    default:
        itemPriority = ItemPriority::PRI_NORMAL;
        break;
    }
}

bool AvatarItem::HasFlag(ExternalFashionFlag flag) const
{
    return flags && std::ranges::find(*flags, flag) != flags->end();
}

Ref<ColorTransFlag> AvatarItem::GetColorTransFlag() const
{
    return colorTransFlag.Lock();
}

Ref<FashionActFlag> AvatarItem::GetFashionActFlag() const
{
    return fashionActFlag.Lock();
}

bool AvatarItem::IsMainPomletAbsorb() const
{
    const Ref<ColorTransFlag> colors = colorTransFlag.Lock();
    return colors && colors->IsColorTrans() && colors->IsMainPomletAbsorb();
}

// Needs the HSV component besides the absorb setting, and does not ask IsColorTrans as
// IsMainPomletAbsorb does.
bool AvatarItem::IsPomletHsvBodyColor() const
{
    const Ref<ColorTransFlag> colors = colorTransFlag.Lock();
    return colors && colors->IsMainPomletAbsorb() && pomletBodyColorExtend;
}

std::array<Color, 3> AvatarItem::GetPomletHsvBodyColor(const std::array<Color, 3>& dst) const
{
    if (!IsPomletHsvBodyColor())
        return dst;
    // Both handles are dereferenced without a lock here, which relies on the check above having
    // found both components alive.
    return pomletBodyColorExtend->GetHsvColor(colorTransFlag->DefaultPomletColors(), dst);
}

bool AvatarItem::IsHomItem() const
{
    return itemId.ends_with("-F");
}

// Pushes nest: after two of them the first Pop leaves the count at 1 and the item hidden, and the
// second shows it.
bool AvatarItem::Push()
{
    ++pushCount;
    SetActive(pushCount == 0);
    return Pushed();
}

bool AvatarItem::Pop()
{
    --pushCount;
    SetActive(pushCount == 0);
    return pushCount == 0;
}

// Only a request to show is refused while pushed. Hiding must still go through, because Push has
// already raised the count when it calls this.
void AvatarItem::SetActive(bool active)
{
    if (Pushed() && active)
        return;
    for (const Weak<Node>& part : attachList)
        if (const Ref<Node> node = part.Lock())
            node->SetActive(active);
    for (const Weak<SpriteMesh>& mesh : CachedSpriteMeshes())
        if (const Ref<SpriteMesh> live = mesh.Lock())
            live->SetActive(active);
    if (const Ref<Node> root = rootObject.Lock())
        if (const Ref<Node> mesh = root->Find(AvatarDef::MeshRoot))
            mesh->SetActive(active);
}

bool AvatarItem::IsActive() const
{
    if (Pushed())
        return false;
    if (!cachedSpriteMeshes)
        const_cast<AvatarItem*>(this)->CachedSpriteMeshes();
    // Judges each mesh by its own switch, so a hidden parent does not count; an item with no live
    // mesh is inactive.
    return std::ranges::any_of(*cachedSpriteMeshes, [](const Weak<SpriteMesh>& mesh) {
        const Ref<SpriteMesh> live = mesh.Lock();
        return live && live->IsActiveSelf();
    });
}

void AvatarItem::DestroyItem()
{
    if (itemSoundController)
        itemSoundController->StopSound();
    // The list is emptied before its parts are destroyed, so the item keeps no handles to them.
    // Parts moved under the rig's bones are out of the root's tree, and destroying the root alone
    // would leave them behind.
    for (const Weak<Node>& part : std::exchange(attachList, {}))
        if (const Ref<Node> node = part.Lock())
            node->DestroyImmediately();
    if (const Ref<Node> root = rootObject.Lock())
        root->DestroyImmediately();
}

// Searches the tree anew instead of using the cached meshes, so it sees only nodes that are still
// under the root.
bool AvatarItem::ContainUnmovedMesh() const
{
    const Ref<Node> root = rootObject.Lock();
    return root && root->GetInChildren<UnmovedMesh>(Search::IncludeInactive);
}

void AvatarItem::SetActiveMarkedMeshes(bool marked, bool active)
{
    for (const Weak<SpriteMesh>& mesh : CachedSpriteMeshes()) {
        const Ref<SpriteMesh> live = mesh.Lock();
        // Comparing the presence of the mark with the argument lets one loop serve both callers:
        // with marked false, only meshes without an UnmovedMesh are switched.
        if (live && static_cast<bool>(live->Get<UnmovedMesh>()) == marked)
            live->SetActive(active);
    }
}

void AvatarItem::SetActiveUnmovedMeshes(bool active)
{
    SetActiveMarkedMeshes(true, active);
}

void AvatarItem::SetActiveExceptUnmovedMeshes(bool active)
{
    SetActiveMarkedMeshes(false, active);
}

void AvatarItem::SetLeftDirectionParam(bool isLeft)
{
    for (const Weak<Node>& part : attachList) {
        const Ref<Node> node = part.Lock();
        const Ref<AsymmetryParam> mirror = node ? node->Get<AsymmetryParam>() : nullptr;
        if (!mirror)
            continue;
        Vec3 scale = node->LocalScale();
        Vec3 euler = node->LocalEuler();
        const double z = node->PreciseLocalPosition().z;
        // Taking the absolute value first makes repeated calls harmless: a scale.y of 2 becomes -2
        // for left however often it is asked, and 2 again for right.
        scale.y = isLeft ? -std::abs(scale.y) : std::abs(scale.y);
        euler.z = isLeft ? mirror->RotationZ() : 0;
        node->SetLocalScale(scale);
        node->SetLocalEuler(euler);
        // Only x and y are replaced; z is the part's current depth, read above. Facing right sets
        // x and y to 0 and does not restore an earlier offset.
        node->SetPreciseLocalPosition(isLeft ? Vec3Precise(mirror->PositionX(), mirror->PositionY(), z)
                                             : Vec3Precise(0, 0, z));
    }
}

// The pointer leads into the map owned by the component, so it must not be kept beyond that
// component's life.
const std::map<int, std::string>* AvatarItem::GetOverrideAction() const
{
    const Ref<FashionActFlag> acts = fashionActFlag.Lock();
    return acts ? &acts->GetFashionActMap() : nullptr;
}

std::optional<RigBounds> AvatarItem::GetRectBounds()
{
    bool any = false;
    // The inverted box is only a start for the union; the any flag keeps it from being returned
    // when no holder is alive.
    RigBounds bounds = RigBounds::Inverted();
    for (const Weak<RectHolder>& holder : CachedRectHolders())
        if (const Ref<RectHolder> live = holder.Lock()) {
            bounds.Encapsulate(live->GetRect());
            any = true;
        }
    if (!any)
        return std::nullopt;
    return bounds;
}

RigBounds AvatarItem::GetMeshBounds(bool includeInactive)
{
    // The start is inside out, so the first mesh sets all edges: one from (-1, 0) to (2, 3) gives
    // exactly that area.
    RigBounds bounds = RigBounds::Inverted(1000);
    for (const Weak<SpriteMesh>& mesh : CachedSpriteMeshes()) {
        const Ref<SpriteMesh> live = mesh.Lock();
        if (!live || (!includeInactive && !live->IsActiveSelf()))
            continue;
        if (const std::optional<Rect> area = live->WorldBounds())
            bounds.Encapsulate(*area);
    }
    return bounds;
}

ItemStashCondition AvatarItem::GetStashCondition(ItemStashSituation situation) const
{
    if (stashSituations) {
        const auto found = stashSituations->find(situation);
        return found == stashSituations->end() ? ItemStashCondition::Undefined : found->second;
    }
    // Reached only without a stash component: the item is then laid down for a shower and left
    // alone otherwise.
    return situation == ItemStashSituation::Shower ? ItemStashCondition::Land : ItemStashCondition::Undefined;
}

void AvatarItem::SetAnimationSpeed(float speed)
{
    for (const Weak<ParticleSystem>& particles : particleSystems)
        if (const Ref<ParticleSystem> live = particles.Lock())
            live->SetSpeed(speed);
    for (const Weak<Animator>& animator : animators)
        if (const Ref<Animator> live = animator.Lock())
            live->SetSpeed(speed);
}

void AvatarItem::SetupSoundEvent(Callback<void(const std::string&)> playSound,
                                 Callback<void(const std::string&)> stopSound)
{
    if (const Ref<Node> root = rootObject.Lock())
        itemSoundController = Make<ItemSoundController>(std::move(playSound), std::move(stopSound), itemId, *root);
}

// The search runs once. A mesh added to the tree afterwards is not in the list, while one moved
// elsewhere still is, through its weak handle.
const std::vector<Weak<SpriteMesh>>& AvatarItem::CachedSpriteMeshes()
{
    if (!cachedSpriteMeshes) {
        const Ref<Node> root = rootObject.Lock();
        cachedSpriteMeshes = root ? WeakAll(root->GetAllInChildren<SpriteMesh>(Search::IncludeInactive))
                                  : std::vector<Weak<SpriteMesh>>();
    }
    return *cachedSpriteMeshes;
}

// A holder that is inactive during the first call stays out of the list even if it is shown later.
const std::vector<Weak<RectHolder>>& AvatarItem::CachedRectHolders()
{
    if (!cachedRectHolders) {
        const Ref<Node> root = rootObject.Lock();
        cachedRectHolders =
            root ? WeakAll(root->GetAllInChildren<RectHolder>(Search::ActiveOnly)) : std::vector<Weak<RectHolder>>();
    }
    return *cachedRectHolders;
}

} // namespace Verant::Pomlet
