/*
 * Moves the parts of an item out of its own tree onto the creature's bones, sets their depth, and
 * shows the left or right version of its meshes. AttachItem matches part names against
 * BoneNameList, reparents each match, layers it and then starts watching the item's mesh pairs. An
 * item's place in itemList feeds into its depth, so DetachItem runs Relayer after a removal.
 * LateUpdate drives WatchItemDirections, which swaps the left and right meshes when a bone's
 * parent flips. Loops here use the entries of itemList unchecked, so no null may enter it.
 */
#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/item/AvatarItem.h"
#include "engine/render/SpriteMesh.h"

#include <array>
#include <utility>

namespace Verant::Pomlet {

namespace {

using AvatarDef::ItemPriority;
using AvatarDef::ItemType;

/// The bone names that item parts are matched against, longer names before those they contain.
constexpr std::array<std::string_view, 47> BoneNameList{
    "b_EAR",       "b_LLSole",      "b_LLB",         "b_LL",        "b_LRSole",    "b_LRB",       "b_LR",
    "b_EYB_L",     "b_EYB_R",       "b_NS",          "b_EYE_L",     "b_EYE_R",     "b_MT",        "b_CK",
    "b_FrameTop",  "b_FrameMiddle", "b_FrameBottom", "b_Frame",     "b_VF",        "b_F",         "b_face4",
    "b_face5",     "b_face6",       "b_H",           "b_ALB",       "b_ARB",       "b_ALT2",      "b_ART2",
    "b_ALT",       "b_ART",         "b_BR",          "b_B",         "b_hat",       "b_eyeL_acc",  "b_eyeR_acc",
    "b_eyeC_acc",  "b_eyeCL_acc",   "b_eyeCR_acc",   "b_earL_acc",  "b_earL_acc1", "b_earL_acc2", "b_earR_acc",
    "b_earR_acc1", "b_earR_acc2",   "b_nose_acc",    "b_mouth_acc", "b_neck_acc"};

// Parts on these bones stay at depth 0 unless they belong to an accessory; see LayerNode.
constexpr std::array<std::string_view, 12> FaceBoneList{"b_EAR", "b_EYB_L", "b_EYB_R", "b_NS",    "b_EYE_L", "b_EYE_R",
                                                        "b_MT",  "b_CK",    "b_F",     "b_face4", "b_face5", "b_face6"};

using NamedDepth = std::pair<std::string_view, float>;

/// The depth of an item part by what its name contains; the first match counts.
constexpr std::array<NamedDepth, 20> SubBoneCheckTargetList{{
    {"s_EXT_BF", -100}, {"s_EXT_uBF", 100}, {"s_ARFBCL", 0.5f},   {"s_BCL", 0.9f},     {"s_FHR", -0.3f},
    {"s_FuHR", 1.0f},   {"s_H", -0.2f},     {"s_B", 0},           {"s_ALT2", 0.6f},    {"s_ALT", 0.8f},
    {"s_ALB", 0.7f},    {"s_ART2", -0.8f},  {"s_ART", -0.5f},     {"s_ARB", -0.7f},    {"s_LL", 0.2f},
    {"s_LR", -0.0002f}, {"s_FB", -0.01f},   {"s_COLLAR", -0.52f}, {"s_EYE_L", -0.04f}, {"s_EYE_R", -0.07f},
}};

/// The depth of the arm and leg bones themselves.
constexpr std::array<NamedDepth, 12> SubBoneCheckBoneList{{
    {"b_ALB", 0.7f},
    {"b_ALT", 0.8f},
    {"b_ALT2", 0.6f},
    {"b_ARB", -0.7f},
    {"b_ART", -0.5f},
    {"b_ART2", -0.8f},
    {"b_LL", 0.2f},
    {"b_LLB", 0.25f},
    {"b_LLSole", 0.4f},
    {"b_LR", -0.0002f},
    {"b_LRB", 0.05f},
    {"b_LRSole", 0.2f},
}};

/// The body's own sub-layers, which an item on "b_B" may carry below its part.
constexpr std::array<NamedDepth, 4> BodyChildren{{
    {"s_ARFBCL", 0.5f},
    {"s_BCL", 0.9f},
    {"s_EXT_BF", -100},
    {"s_EXT_uBF", 100},
}};

// Depth step per place in itemList: the first item gets -0.005 and the fourth -0.02, so later
// items have lower z within the same layer.
constexpr float ITEM_Z_WEIGHT = -0.005f;

bool Contains(std::string_view name, std::string_view part)
{
    return name.find(part) != std::string_view::npos;
}

// Table order matters because the match is by substring: "s_BCL" also contains "s_B", and must
// give 0.9 rather than 0.
std::optional<float> SubDepth(std::string_view name)
{
    for (const auto& [part, depth] : SubBoneCheckTargetList)
        if (Contains(name, part))
            return depth;
    return std::nullopt;
}

// The layers are mostly 0.1 apart. Since each place in the list takes 0.005, an item 20 places
// later has used up such a gap and reaches the next layer.
float LayerOffset(ItemPriority priority)
{
    switch (priority) {
    case ItemPriority::PRI_UNDERWEAR:
        return -0.005f;
    case ItemPriority::PRI_INNER:
        return -0.1f;
    case ItemPriority::PRI_OUTER:
        return -0.3f;
    case ItemPriority::PRI_ACCESSORY:
        return -0.4f;
    default:
        return -0.2f;
    }
}

bool IsLimb(std::string_view bone)
{
    for (const std::string_view limb : {"b_ALB", "b_ALT", "b_ALT2", "b_LL", "b_LR", "b_LLB", "b_LRB"})
        if (bone == limb)
            return true;
    return false;
}

float OwnDepth(std::string_view bone)
{
    for (const auto& [name, depth] : SubBoneCheckBoneList)
        if (name == bone)
            return depth;
    return 0;
}

// Changes z alone, through the precise position, and leaves x and y as they were.
void SetLocalZ(Node& node, float z)
{
    Vec3Precise position = node.PreciseLocalPosition();
    position.z = z;
    node.SetPreciseLocalPosition(position);
}

} // namespace

// Depth order

void Pomlet::LayerNode(Node& node, std::string_view bone, const AvatarItem& item, int index)
{
    const ItemType type = item.ItemType();
    const float layer = LayerOffset(item.ItemPriority());
    // The index counts from 0, hence the added 1: even the first item gets a step away from the
    // body.
    const float weight = static_cast<float>(index + 1) * ITEM_Z_WEIGHT;
    const std::optional<float> sub = SubDepth(node.Name());
    float z = 0;
    if (bone == "b_H") {
        float base = type == ItemType::FRONT_HAIR  ? -0.1f
                     : type == ItemType::BACK_HAIR ? 1.2f
                     : type == ItemType::ONE_PIECE ? -0.1f
                     : type == ItemType::ACCESSORY ? -0.1f
                                                   : 0.0f;
        // A sub-layer in the name overrides the base chosen by type. Adding 0.2 makes "s_H" (-0.2)
        // the zero point, so "s_FHR" gives -0.1 and "s_FuHR" gives 1.2, the same values as the
        // front and back hair types.
        if (sub)
            base = *sub + 0.2f;
        // Hair ignores the layer and the list position, so its depth does not change when other
        // items come or go.
        z = type == ItemType::FRONT_HAIR || type == ItemType::BACK_HAIR ? base : base + layer + weight;
    } else if (bone == "b_B") {
        // Only the first sub-layer found below the part is moved. For the first item in the inner
        // layer, "s_BCL" lands at 0.9 - 0.1 - 0.005 = 0.795, local to its own parent.
        for (const auto& [part, depth] : BodyChildren) {
            Ref<Node> inner = FindChildNode(node, part, true);
            if (inner) {
                SetLocalZ(*inner, layer + depth + weight);
                break;
            }
        }
        z = sub.value_or(0) + layer + weight;
    } else if (bone == "b_Frame") {
        z = sub.value_or(0) + layer + weight;
    } else if (IsLimb(bone)) {
        // The z is local to the bone, so the bone's own depth is taken off first: "s_ALT" on
        // "b_ALB" gives 0.8 - 0.7 = 0.1 before layer and weight.
        z = (sub ? *sub - OwnDepth(bone) : 0) + layer + weight;
    } else if (std::ranges::find(FaceBoneList, bone) != FaceBoneList.end()) {
        z = type == ItemType::ACCESSORY ? weight : 0;
    } else {
        // Accessories count their list position twice. For the second item the weight is -0.01, so
        // an accessory in the accessory layer gets -0.02 - 0.4 = -0.42.
        z = type == ItemType::ACCESSORY ? 2 * weight + layer : layer + weight;
    }
    SetLocalZ(node, z);
}

// Recomputes every attached part from its item's present index. With three items, removing the
// first moves the last from weight -0.015 to -0.01. Parts that have since been destroyed are
// skipped.
void Pomlet::Relayer()
{
    for (std::size_t index = 0; index < itemList.size(); ++index) {
        const Ref<AvatarItem>& item = itemList[index];
        for (const Weak<Node>& weak : item->AttachList()) {
            const Ref<Node> part = weak.Lock();
            if (!part)
                continue;
            // The first name in list order wins, as in AttachItem, so a part is normally layered
            // for the same bone again.
            for (const std::string_view bone : BoneNameList) {
                if (Contains(part->Name(), bone)) {
                    LayerNode(*part, bone, *item, static_cast<int>(index));
                    break;
                }
            }
        }
    }
}

Ref<Node> Pomlet::DestinationBone(std::string_view boneName, const AvatarItem& item) const
{
    // The ears are settled before the home check, so ear parts never look for an "@hom" bone. The
    // second slot is also used when the first is missing, and it is returned even if occupied.
    for (const auto& [ear, first, second] : {std::tuple{"b_earL_acc", "b_earL_acc1", "b_earL_acc2"},
                                             std::tuple{"b_earR_acc", "b_earR_acc1", "b_earR_acc2"}}) {
        if (boneName != ear)
            continue;
        // A first accessory takes the first slot and a second one the other.
        if (const Ref<Node> slot = GetChildNode(first); slot && slot->ChildCount() == 0)
            return slot;
        return GetChildNode(second);
    }
    // There is no fallback to the plain bone: if the "@hom" one is missing, the result is null and
    // AttachItem leaves the part where it is.
    if (item.IsHomItem())
        return GetChildNode(std::string(boneName) + "@hom");
    return GetChildNode(boneName);
}

// Attaching

void Pomlet::AttachItem(const Ref<AvatarItem>& item)
{
    if (!item || !item->RootObject())
        return;
    // detachList thus holds only the items detached since the latest attach.
    detachList.clear();
    const Ref<Node> root = item->RootObject();
    // The item joins itemList only at the end, so the present size is the index it will have.
    const int index = static_cast<int>(itemList.size());
    bool movedAny = false;
    for (const std::string_view bone : BoneNameList) {
        // Each pass takes the matched part out of the item's tree, so the search finds the next
        // one and the loop ends when none is left.
        while (const Ref<Node> part = FindChildNode(*root, bone, true)) {
            if (item->IsHomItem() && item->ContainUnmovedMesh())
                item->SetActiveUnmovedMeshes(false);
            const Ref<Node> destination = DestinationBone(bone, *item);
            // Without a bone the part would stay in the tree and be found again forever, so this
            // name is given up.
            if (!destination)
                break;
            part->SetParent(destination, Keep::Local);
            // The part takes the creature's own scale, whatever the bone's is, upright.
            const Vec3 wanted = GetNode().LocalScale();
            // World divided by local is the scale of the parents. With a bone scaled by 2, a local
            // scale of 1 and a wanted scale of 1, the result is 1 * 1 / 2 = 0.5. A zero world
            // scale cannot be divided by, so the wanted value is used directly.
            const Vec3 world = part->WorldScale();
            const Vec3 local = part->LocalScale();
            Vec3 scale{world.x != 0 ? local.x * wanted.x / world.x : wanted.x,
                       world.y != 0 ? local.y * wanted.y / world.y : wanted.y,
                       world.z != 0 ? local.z * wanted.z / world.z : wanted.z};
            scale.y = std::abs(scale.y);
            part->SetLocalScale(scale);
            // Relayer finds the parts through this list, so a part left out of it would keep an
            // outdated depth.
            item->AddAttachObject(part);
            LayerNode(*part, bone, *item, index);
            movedAny = true;
        }
    }
    // An item with no part that fits this creature is destroyed and never enters itemList.
    if (!movedAny) {
        item->DestroyItem();
        return;
    }
    itemList.push_back(item);
    // What remains of the item's tree goes under the storage node, where SetSpringRatio looks for
    // its springs and FindMeshPairs for its meshes.
    root->SetParent(itemsRoot, Keep::Local);
    SetupItemDirection(*item);
}

void Pomlet::DetachItem(const Ref<AvatarItem>& item)
{
    if (!item)
        return;
    detachList.push_back(item);
    std::erase(itemList, item);
    item->DestroyItem();
    // Removal closes the gap in the list, so the items behind it need new depths.
    Relayer();
}

void Pomlet::DetachItem(std::string_view itemId)
{
    for (const Ref<AvatarItem>& item : itemList) {
        if (item->ItemId() == itemId) {
            // A copy is passed because DetachItem erases from itemList, which would change or
            // invalidate a reference into that list while it is still in use.
            DetachItem(Ref<AvatarItem>(item));
            return;
        }
    }
}

void Pomlet::DetachAllItems()
{
    while (!itemList.empty())
        DetachItem(Ref<AvatarItem>(itemList.back()));
}

std::vector<std::string> Pomlet::AttachItemIdList() const
{
    std::vector<std::string> ids;
    ids.reserve(itemList.size());
    for (const Ref<AvatarItem>& item : itemList)
        ids.push_back(item->ItemId());
    return ids;
}

bool Pomlet::PushItem(const Ref<AvatarItem>& item)
{
    return item && item->Push();
}

bool Pomlet::PopItem(const Ref<AvatarItem>& item)
{
    if (!item)
        return false;
    const bool popped = item->Pop();
    // ApplyPair hides both sides of a pushed item, so after a pop the side that fits the flip has
    // to be chosen again.
    UpdateItemDirection(*item);
    return popped;
}

bool Pomlet::PushItemAll()
{
    bool any = false;
    for (const Ref<AvatarItem>& item : std::vector(itemList))
        any = PushItem(item) || any;
    return any;
}

bool Pomlet::PopItemAll()
{
    bool any = false;
    for (const Ref<AvatarItem>& item : std::vector(itemList))
        any = PopItem(item) || any;
    return any;
}

void Pomlet::PauseAttachItemAnimations()
{
    for (const Ref<AvatarItem>& item : itemList)
        item->PauseAnimation();
}

void Pomlet::ResumeAttachItemAnimations()
{
    for (const Ref<AvatarItem>& item : itemList)
        item->ResumeAnimation();
}

void Pomlet::SetSafeActive(bool active)
{
    safeActiveSelf = active;
    if (const Ref<Node> meshes = GetChildNode(AvatarDef::MeshRoot))
        meshes->SetActive(active);
    // The bones stay active even while the creature is hidden; only its meshes and items are
    // switched off.
    if (const Ref<Node> bones = GetChildNode(AvatarDef::BoneRoot))
        bones->SetActive(true);
    for (const Ref<AvatarItem>& item : std::vector(itemList)) {
        item->SetActive(active);
        // Runs after SetActive so that the choice between left and right has the last word.
        UpdateItemDirection(*item);
        if (active && item->IsHomItem() && item->ContainUnmovedMesh())
            item->SetActiveUnmovedMeshes(false);
    }
}

// The left and right meshes of items

std::vector<Pomlet::MeshPair> Pomlet::FindMeshPairs(AvatarItem& item) const
{
    std::vector<MeshPair> pairs;
    const Ref<Node> root = item.RootObject();
    const Ref<Node> meshes = root ? FindChildNode(*root, AvatarDef::MeshRoot, false) : nullptr;
    const Ref<Node> left = meshes ? FindChildNode(*meshes, AvatarDef::LeftDown, false) : nullptr;
    if (!left)
        return pairs;
    const Ref<Node> right = FindChildNode(*meshes, AvatarDef::RightDown, false);
    for (const Ref<SpriteMesh>& mesh : left->GetAllInChildren<SpriteMesh>(Search::IncludeInactive)) {
        // The first bone's parent decides the flip, so a mesh without a bone cannot be paired and
        // is left out.
        if (mesh->Bones().empty() || !mesh->Bones().front())
            continue;
        const Ref<Node> bone = mesh->Bones().front().Lock();
        MeshPair pair{.left = Weak<Node>(mesh->GetNode()), .boneParent = bone->Parent()};
        // The right-hand node may itself be the twin; otherwise the twin is searched below it. A
        // pair may also have no right side.
        if (right)
            pair.right = right->Name() == mesh->Name() ? right : FindChildNode(*right, mesh->Name(), false);
        pairs.push_back(std::move(pair));
    }
    return pairs;
}

// Shows one side of the pair, or neither while the item is pushed, and remembers the flip that
// WatchItemDirections compares against.
void Pomlet::ApplyPair(AvatarItem& item, MeshPair& pair, bool flipped)
{
    pair.flipped = flipped;
    item.SetLeftDirectionParam(flipped);
    if (const Ref<Node> left = pair.left.Lock())
        left->SetActive(flipped && !item.Pushed());
    if (const Ref<Node> right = pair.right.Lock())
        right->SetActive(!flipped && !item.Pushed());
}

void Pomlet::UpdateItemDirection(AvatarItem& item)
{
    // The pairs that are watched keep what was applied last, so that the watch sees the next change.
    for (ItemPairs& watched : itemPairs) {
        if (watched.item.Get() != &item)
            continue;
        for (MeshPair& pair : watched.pairs)
            if (const Ref<Node> parent = pair.boneParent.Lock())
                ApplyPair(item, pair, IsFlipped(*parent));
        return;
    }
    // An item that is not watched gets its pairs looked up for this one call.
    for (MeshPair& pair : FindMeshPairs(item))
        if (const Ref<Node> parent = pair.boneParent.Lock())
            ApplyPair(item, pair, IsFlipped(*parent));
}

void Pomlet::SetupItemDirection(AvatarItem& item)
{
    ItemPairs watched{.item = Weak<AvatarItem>(item), .pairs = FindMeshPairs(item)};
    // Items without left meshes have nothing to swap and are not watched.
    if (watched.pairs.empty())
        return;
    for (MeshPair& pair : watched.pairs)
        if (const Ref<Node> parent = pair.boneParent.Lock())
            ApplyPair(item, pair, IsFlipped(*parent));
    itemPairs.push_back(std::move(watched));
}

void Pomlet::WatchItemDirections()
{
    for (ItemPairs& pairs : itemPairs) {
        const Ref<AvatarItem> item = pairs.item.Lock();
        if (!item || !item->RootObject())
            continue;
        for (MeshPair& pair : pairs.pairs) {
            const Node* parent = pair.boneParent.Get();
            // An unchanged transform version means the flip cannot have changed, which spares
            // working out world angles and scales every frame.
            if (!parent || parent->IsDestroyed() || pair.seenVersion == parent->TransformVersion())
                continue;
            pair.seenVersion = parent->TransformVersion();
            if (const bool flipped = IsFlipped(*parent); pair.flipped != flipped)
                ApplyPair(*item, pair, flipped);
        }
    }
    // Entries of destroyed items go only after the loop, since erasing inside it would invalidate
    // the iteration.
    std::erase_if(itemPairs, [](const ItemPairs& pairs) {
        const Ref<AvatarItem> item = pairs.item.Lock();
        return !item || !item->RootObject();
    });
}

// Removes only items flagged for a join, looping over a copy because DetachItem shrinks itemList.
// The node that Attach placed is not reparented here.
void Pomlet::Detach()
{
    for (const Ref<AvatarItem>& item : std::vector(itemList))
        if (item->HasFlag(ExternalFashionFlag::k_ATTACH_POMLET))
            DetachItem(item);
    attachType.SetValue(ExternalPomletAttachType::None);
}

} // namespace Verant::Pomlet
