/*
 * Dresses the avatar: hangs the parts of worn items on the rig's bones, sorts them in depth and
 * hides what they cover. AttachItem first removes items of conflicting types, then spreads the new
 * item over the bones, lists it and updates colours, flags and facing. The position in itemList
 * sets an item's depth step, so DetachItem recomputes the depths of those that remain. Flags that
 * hide meshes are counted per rule, and pushing an item withdraws its flags until it is popped.
 * FollowSubBones needs repeated calls while SetIgnoreFixBoneZ is on.
 */
#include "app/rigs/avatar/Diz.h"
#include "app/rigs/AvatarDirectionUtils.h"
#include "app/rigs/avatar/FacialAnimController.h"
#include "app/rigs/item/AvatarItem.h"
#include "engine/render/SpriteMesh.h"

#include <algorithm>

namespace Verant::Pomlet {

using AvatarDef::ItemPriority;
using AvatarDef::ItemType;
using enum ExternalFashionFlag;
namespace Utils = AvatarDirectionUtils;

namespace {

/// The rig bones that item parts attach to. A name that contains another comes first.
constexpr std::array<std::string_view, 40> BoneNameList{
    "b_EAR",
    "b_LLSole",
    "b_LLB",
    "b_LL",
    "b_LRSole",
    "b_LRB",
    "b_LR",
    "b_EYB_L",
    "b_EYB_R",
    "b_NS",
    "b_EYE_L",
    "b_EYE_R",
    "b_MT",
    "b_CK",
    "b_FrameTop",
    "b_FrameMiddle",
    "b_FrameBottom",
    "b_Frame",
    "b_FURISODE_ALT2",
    "b_FURISODE_ART2",
    "b_VF",
    "b_F",
    "b_face4",
    "b_face5",
    "b_face6",
    "b_H",
    "b_ALHandFloat",
    "b_ALHandHanging",
    "b_ALHand",
    "b_ALB",
    "b_ARHandFloat",
    "b_ARHandHanging",
    "b_ARHand",
    "b_ARB",
    "b_ALT2",
    "b_ART2",
    "b_ALT",
    "b_ART",
    "b_BR",
    "b_B",
};

// On these bones DepthOf adds neither the layer of the item's priority nor the usual weight.
constexpr std::array<std::string_view, 12> FaceBoneList{"b_EAR", "b_EYB_L", "b_EYB_R", "b_NS",    "b_EYE_L", "b_EYE_R",
                                                        "b_MT",  "b_CK",    "b_F",     "b_face4", "b_face5", "b_face6"};

struct NamedDepth {
    std::string_view name;
    float z;
};

// Searched by containment with the first hit winning, so longer names must stand before those they
// contain: "s_ART_B" and "s_ART2" before "s_ART", "s_BCL" before "s_B".
constexpr std::array<NamedDepth, 26> SubBoneCheckTargetList{{
    {"s_EXT_BF", -0.9f}, {"s_EXT_uBF", 1.1f}, {"s_ARFBCL", 0.5f}, {"s_BCL", 1.0f},      {"s_FHR", -0.3f},
    {"s_FuHR", 1.0f},    {"s_ART_B", -0.63f}, {"s_ALT_B", 0.88f}, {"s_ART1_B", -0.35f}, {"s_ALT1_B", 0.98f},
    {"s_H", -0.2f},      {"s_B", 0},          {"s_ALT2", 0.6f},   {"s_ALT", 0.8f},      {"s_ALB", 0.7f},
    {"s_ART2", -0.8f},   {"s_ART", -0.45f},   {"s_ARB", -0.7f},   {"s_LL", 0.2f},       {"s_LR", -0.0002f},
    {"s_FB", -0.01f},    {"s_FLR", -0.02f},   {"s_FLL", 0.19f},   {"s_COLLAR", -0.46f}, {"s_EYE_L", -0.06f},
    {"s_EYE_R", -0.07f},
}};

// The depths that DepthOf subtracts for a part hanging on a limb. Names are compared exactly here,
// so the order is free.
constexpr std::array<NamedDepth, 22> SubBoneCheckBoneList{{
    {"b_ALB", 0.7f},          {"b_ALHand", 0.7f},  {"b_ALHandHanging", 0.7f},
    {"b_ALHandFloat", 0.7f},  {"b_ALT", 0.8f},     {"b_ALT2", 0.6f},
    {"b_ARB", -0.7f},         {"b_ARHand", -0.7f}, {"b_ARHandHanging", -0.7f},
    {"b_ARHandFloat", -0.7f}, {"b_ART", -0.45f},   {"b_ART2", -0.8f},
    {"b_LL", 0.2f},           {"b_LLB", 0.25f},    {"b_LLSole", 0.4f},
    {"b_LR", -0.0002f},       {"b_LRB", 0.05f},    {"b_LRSole", 0.2f},
    {"s_ART_B", -0.63f},      {"s_ALT_B", 0.88f},  {"s_ALT1_B", 0.98f},
    {"s_ART1_B", -0.35f},
}};

constexpr std::array<NamedDepth, 4> BodyChildLayers{{
    {"s_ARFBCL", 0.5f},
    {"s_BCL", 1.0f},
    {"s_EXT_BF", -0.9f},
    {"s_EXT_uBF", 1.1f},
}};

/// Limb bones, on which an item part takes the depth of its sub-bone although it hangs under the limb.
constexpr std::array<std::string_view, 16> LimbBones{
    "b_ALB",           "b_ALHand",      "b_ALHandHanging", "b_ALHandFloat", "b_ALT", "b_ALT2", "b_ARB", "b_ARHand",
    "b_ARHandHanging", "b_ARHandFloat", "b_ART",           "b_ART2",        "b_LL",  "b_LR",   "b_LLB", "b_LRB",
};

// Ties a fashion flag to a mesh name. ApplyHideRule uses the name only in its default case; the
// head and hair flags have cases of their own.
struct HideRule {
    ExternalFashionFlag flag;
    std::string_view mesh;
};

// A rule's position here is also its index in hideActiveCountList, so that list needs an entry for
// each row.
constexpr std::array<HideRule, 14> HideTargetInfoList{{
    {k_HIDE_B, "m_B"},
    {k_HIDE_ART, "m_ART"},
    {k_HIDE_ART2, "m_ART2"},
    {k_HIDE_ARB, "m_ARB"},
    {k_HIDE_ALT, "m_ALT"},
    {k_HIDE_ALT2, "m_ALT2"},
    {k_HIDE_ALB, "m_ALB"},
    {k_HIDE_LR, "m_LR"},
    {k_HIDE_LRB, "m_LRB"},
    {k_HIDE_LL, "m_LL"},
    {k_HIDE_LLB, "m_LLB"},
    {k_HIDE_HF, "m_FHR"},
    {k_HIDE_HB, "m_FuHR"},
    {k_HIDE_H, "m_EAL"},
}};

constexpr float FrontHairHeadDepth = -0.100000009f;
constexpr float BackHairHeadDepth = 1.2f;
constexpr float HeadSubBoneLift = 0.2f;
constexpr float FaceStep = 0.0005f;

bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

template<std::size_t N>
bool IsOneOf(std::string_view name, const std::array<std::string_view, N>& names)
{
    return std::ranges::find(names, name) != names.end();
}

template<std::size_t N>
std::optional<float> DepthNamed(std::string_view name, const std::array<NamedDepth, N>& table)
{
    for (const NamedDepth& entry : table)
        if (entry.name == name)
            return entry.z;
    return std::nullopt;
}

// Runs from -0.0005 for underwear to -0.08 for accessories; a priority without a case of its own
// lies between inner and outer at -0.04.
float LayerDepth(ItemPriority priority)
{
    switch (priority) {
    case ItemPriority::PRI_UNDERWEAR:
        return -0.0005f;
    case ItemPriority::PRI_INNER:
        return -0.02f;
    case ItemPriority::PRI_OUTER:
        return -0.06f;
    case ItemPriority::PRI_ACCESSORY:
        return -0.08f;
    default:
        return -0.04f;
    }
}

// Counts from one, so the item at index 0 is already one step away from the body and the item at
// index 2 three steps.
float ItemWeight(int index)
{
    return static_cast<float>(index + 1) * Diz::ITEM_Z_WEIGHT;
}

void SetLocalDepth(Node& node, double z)
{
    const Vec3Precise position = node.PreciseLocalPosition();
    node.SetPreciseLocalPosition({position.x, position.y, z});
}

/// The first mesh of a name below one facing of an item: "m_F" is also a face drawn as "m_F@...".
Ref<Node> ItemMeshNamed(const Node& facing, std::string_view name)
{
    if (name == "m_F")
        if (Ref<Node> face = Utils::FindChildNode(facing, "m_F@", Utils::Match::Contains))
            return face;
    // A containment search for "m_F" would also hit "m_FHR" and "m_FuHR", so this name has to
    // match exactly.
    return Utils::FindChildNode(facing, name, name == "m_F" ? Utils::Match::Exact : Utils::Match::Contains);
}

} // namespace

void Diz::AttachItem(const Ref<AvatarItem>& item)
{
    if (!item || !item->RootObject())
        return;
    // Conflicting items go first because the index taken next is the length of the list without
    // them.
    DetachByType(item->ItemType());
    const int index = static_cast<int>(itemList.size());
    AttachBones(item, index);
    const Ref<Node> root = item->RootObject();
    // No part found a bone, so the item is discarded without being listed. The items it was to
    // replace are already gone by then.
    if (item->AttachList().empty()) {
        root->DestroyImmediately();
        return;
    }
    itemList.push_back(item);
    // The colour passes and ChooseMeshSets look for items below itemsRoot, so the root has to hang
    // there before they run. The item is listed first for the same reason: ApplyHideRules walks
    // itemList.
    root->SetParent(itemsRoot, Keep::Local);
    BindFace(item);
    UpdateFaceColors();
    ChangeFashionFlags(*item, 1);
    OnItemAttachedColors(item);
    ChooseMeshSets();
    ClearSpriteMeshCache();
}

// A one-piece excludes tops and bottoms, and each of those excludes a one-piece. Other types, such
// as accessories, can be worn several at a time. Pushed items are spared.
void Diz::DetachByType(ItemType type)
{
    const auto detachType = [this](ItemType which) {
        // DetachItem erases from itemList, so the loop has to run over a copy.
        const std::vector<Ref<AvatarItem>> worn = itemList;
        for (const Ref<AvatarItem>& item : worn)
            if (item->ItemType() == which && item->PushCount() < 1)
                DetachItem(item);
    };
    switch (type) {
    case ItemType::FRONT_HAIR:
    case ItemType::BACK_HAIR:
    case ItemType::SHOES:
        detachType(type);
        break;
    case ItemType::ONE_PIECE:
        detachType(ItemType::ONE_PIECE);
        detachType(ItemType::TOPS);
        detachType(ItemType::BOTTOMS);
        break;
    case ItemType::TOPS:
        detachType(ItemType::TOPS);
        detachType(ItemType::ONE_PIECE);
        break;
    case ItemType::BOTTOMS:
        detachType(ItemType::BOTTOMS);
        detachType(ItemType::ONE_PIECE);
        break;
    default:
        break;
    }
}

void Diz::AttachBones(const Ref<AvatarItem>& item, int index)
{
    const Ref<Node> root = item->RootObject();
    const double offset = ItemWeight(index);
    for (const std::string_view bone : BoneNameList) {
        const Ref<Node> rigBone = boneRoot ? Utils::FindChildNode(*boneRoot, bone) : nullptr;
        if (!rigBone)
            continue;
        // Moving the part to the rig takes it out of the item's tree, which is what ends this
        // loop. Parts nested inside it move along and can no longer be found, so a nested part
        // gets its own bone only if that bone's name is listed earlier.
        while (const Ref<Node> part = Utils::FindChildNode(*root, bone, Utils::Match::Contains)) {
            part->SetParent(rigBone, Keep::Local);
            item->AddAttachObject(part);
            SetLocalDepth(*part, DepthOf(*item, *part, bone, index));
            if (bone == "b_B")
                SetBodyChildLayer(*item, *part, index);
            // Remembers the sub-bone named in the part's name, for SetIgnoreFixBoneZ to use later.
            // Only the first match is kept, so a part follows one sub-bone.
            for (const Weak<Node>& subBone : subBoneEntities)
                if (const Ref<Node> live = subBone.Lock(); live && Contains(part->Name(), live->Name())) {
                    itemSubBones.push_back({part, live, offset});
                    break;
                }
        }
    }
}

// The local depth of a part on its bone: a base from item type and sub-bone, mostly with the layer
// of the priority and the weight of the index added. It depends only on names, type and index, so
// ReweightItems can repeat it at any time.
double Diz::DepthOf(const AvatarItem& item, const Node& object, std::string_view bone, int index) const
{
    const float weight = ItemWeight(index);
    const float layer = LayerDepth(item.ItemPriority());
    const ItemType type = item.ItemType();
    // Kept optional because "s_B" has a real depth of 0, which must not be mistaken for no match.
    std::optional<float> sub;
    for (const NamedDepth& entry : SubBoneCheckTargetList)
        if (Contains(object.Name(), entry.name)) {
            sub = entry.z;
            break;
        }
    const float s = sub.value_or(0);
    if (bone == "b_H") {
        // Hair on the head has a fixed depth, free of layer and weight, so the wearing order does
        // not move it.
        bool withLayer = true;
        float base = 0;
        if (type == ItemType::FRONT_HAIR) {
            base = FrontHairHeadDepth;
            withLayer = false;
        } else if (type == ItemType::BACK_HAIR) {
            base = BackHairHeadDepth;
            withLayer = false;
        } else if (type == ItemType::ONE_PIECE || type == ItemType::ACCESSORY) {
            base = FrontHairHeadDepth;
        }
        // A sub-bone replaces the base chosen by type. The lift makes both ways agree: "s_FHR"
        // gives -0.3 + 0.2 = -0.1 like front hair, and "s_FuHR" gives 1.0 + 0.2 = 1.2 like back
        // hair.
        if (sub)
            base = s + HeadSubBoneLift;
        return withLayer ? base + layer + weight : base;
    }
    if (bone == "b_B" || bone == "b_Frame")
        return s + layer + weight;
    if (IsOneOf(bone, LimbBones)) {
        // The limb's own depth is subtracted because the part hangs below it. "s_ART_B" on "b_ART"
        // gives -0.63 + 0.45 = -0.18, and an outer item then comes to -0.24 plus its weight.
        const float base = sub ? s - DepthNamed(bone, SubBoneCheckBoneList).value_or(0) : 0;
        return base + layer + weight;
    }
    float base = type == ItemType::ACCESSORY ? weight : 0;
    if (sub) {
        // On "b_NS" the base grows by 0.27 - 0.0005 = 0.2695 before the sub-bone's depth is added.
        const float face = bone == "b_NS" ? -0.27f : 0;
        if (face != 0)
            base = base - face - FaceStep;
        base = base + s;
    }
    return IsOneOf(bone, FaceBoneList) ? base : base + layer + weight;
}

// Places one child inside a part on "b_B": the first name of the table that is found ends the
// search. For "s_BCL" in an inner item the depth is -0.02 + 1.0 plus the weight.
void Diz::SetBodyChildLayer(const AvatarItem& item, const Node& object, int index) const
{
    for (const NamedDepth& layer : BodyChildLayers)
        if (const Ref<Node> child = Utils::FindChildNode(object, layer.name, Utils::Match::Contains)) {
            SetLocalDepth(*child, LayerDepth(item.ItemPriority()) + layer.z + ItemWeight(index));
            return;
        }
}

// After a removal the later items have a smaller index and need new depths. The bone is worked out
// again from the part's name, with the same list and order as in AttachBones, so it comes out the
// same.
void Diz::ReweightItems()
{
    for (int index = 0; index < static_cast<int>(itemList.size()); ++index) {
        const AvatarItem& item = *itemList[static_cast<std::size_t>(index)];
        for (const Weak<Node>& part : item.AttachList()) {
            const Ref<Node> node = part.Lock();
            if (!node)
                continue;
            const auto bone =
                std::ranges::find_if(BoneNameList, [&](std::string_view name) { return Contains(node->Name(), name); });
            if (bone == BoneNameList.end())
                continue;
            SetLocalDepth(*node, DepthOf(item, *node, *bone, index));
            if (*bone == "b_B")
                SetBodyChildLayer(item, *node, index);
        }
    }
}

void Diz::DetachItem(const Ref<AvatarItem>& item)
{
    const auto found = std::ranges::find(itemList, item);
    if (!item || found == itemList.end())
        return;
    // A pushed item has withdrawn its flags already.
    if (item->PushCount() < 1)
        ChangeFashionFlags(*item, -1);
    itemList.erase(found);
    // This must precede DestroyItem, since entries are matched against the item's parts while
    // those still exist. Entries whose object is already gone are cleared out as well.
    std::erase_if(itemSubBones, [&](const SubBoneEntry& entry) {
        const Ref<Node> object = entry.object.Lock();
        return !object || std::ranges::any_of(item->AttachList(),
                                              [&](const Weak<Node>& part) { return part.Get() == object.Get(); });
    });
    item->DestroyItem();
    ReweightItems();
    ClearSpriteMeshCache();
}

void Diz::DetachItem(std::string_view id)
{
    const auto found =
        std::ranges::find_if(itemList, [&](const Ref<AvatarItem>& item) { return item->ItemId() == id; });
    // Passes a copy of the reference: DetachItem erases the list entry that found points to and
    // still uses its argument afterwards.
    if (found != itemList.end())
        DetachItem(Ref<AvatarItem>(*found));
}

// The flag may come from any worn item, not just the one that is taken off.
void Diz::DetachTargetItem(std::string_view targetId, ExternalFashionFlag targetFlag)
{
    if (ExistFashionFlag(targetFlag))
        DetachItem(targetId);
}

// Asks the listed items directly and not the hide counts, so pushed items are included.
bool Diz::ExistFashionFlag(ExternalFashionFlag flag) const
{
    return std::ranges::any_of(itemList, [&](const Ref<AvatarItem>& item) { return item->HasFlag(flag); });
}

// Pushes nest, and the flags change only when the count crosses between 0 and 1. After two pushes
// one pop leaves the flags withdrawn, and the second brings them back. An item that is not worn
// gets its count changed but touches no flags.
void Diz::ChangePush(const Ref<AvatarItem>& item, int step)
{
    if (!item)
        return;
    const bool wasCounted = item->PushCount() < 1;
    if (step > 0)
        item->Push();
    else
        item->Pop();
    const bool isCounted = item->PushCount() < 1;
    if (wasCounted != isCounted && std::ranges::find(itemList, item) != itemList.end())
        ChangeFashionFlags(*item, isCounted ? 1 : -1);
}

void Diz::PushItem(const Ref<AvatarItem>& item)
{
    ChangePush(item, 1);
}

void Diz::PopItem(const Ref<AvatarItem>& item)
{
    ChangePush(item, -1);
}

void Diz::PushItemFashion(const std::vector<ItemType>& types)
{
    for (const Ref<AvatarItem>& item : std::vector(itemList))
        if (std::ranges::find(types, item->ItemType()) != types.end())
            PushItem(item);
}

void Diz::PopItemFashion(const std::vector<ItemType>& types)
{
    for (const Ref<AvatarItem>& item : std::vector(itemList))
        if (std::ranges::find(types, item->ItemType()) != types.end())
            PopItem(item);
}

void Diz::PushItemAll()
{
    for (const Ref<AvatarItem>& item : std::vector(itemList))
        PushItem(item);
}

void Diz::PopItemAll()
{
    for (const Ref<AvatarItem>& item : std::vector(itemList))
        PopItem(item);
}

// Each call with 1 needs a matching call with -1, or a mesh stays hidden for good. Flags without a
// rule are passed over, and k_SK only feeds skirtFlagCount.
void Diz::ChangeFashionFlags(const AvatarItem& item, int step)
{
    if (!item.FashionFlagList())
        return;
    for (const ExternalFashionFlag flag : *item.FashionFlagList()) {
        if (flag == k_SK) {
            skirtFlagCount += step;
            continue;
        }
        const auto rule = std::ranges::find_if(HideTargetInfoList, [&](const HideRule& r) { return r.flag == flag; });
        if (rule != HideTargetInfoList.end())
            hideActiveCountList[static_cast<std::size_t>(rule - HideTargetInfoList.begin())] += step;
    }
    ApplyHideRules();
}

// Applies every rule, not just those whose count changed, so a newly worn item also obeys what
// other items hide.
void Diz::ApplyHideRules()
{
    for (std::size_t rule = 0; rule < HideTargetInfoList.size(); ++rule)
        ApplyHideRule(rule);
}

void Diz::SetHideMesh(bool active, std::string_view name)
{
    const Ref<Node> body = meshRoot ? meshRoot->Find(AvatarDef::RightDown) : nullptr;
    if (const Ref<Node> mesh = body ? Utils::FindChildNode(*body, name) : nullptr)
        mesh->SetActive(active);
}

// Accessories stay as they are under every rule. In the other items at most one mesh per facing is
// switched, the first one found.
void Diz::ShowItemMeshes(std::string_view name, bool shown)
{
    for (const Ref<AvatarItem>& item : itemList) {
        if (item->ItemType() == ItemType::ACCESSORY)
            continue;
        // "m_H" is switched only on front hair and on items without a flag list.
        if (name == "m_H" && item->FashionFlagList() && item->ItemType() != ItemType::FRONT_HAIR)
            continue;
        const Ref<Node> root = item->RootObject();
        const Ref<Node> mesh = root ? root->Find(AvatarDef::MeshRoot) : nullptr;
        if (!mesh)
            continue;
        for (const std::string_view facing : {AvatarDef::RightDown, AvatarDef::LeftDown})
            if (const Ref<Node> set = mesh->Find(facing))
                if (const Ref<Node> found = ItemMeshNamed(*set, name))
                    found->SetActive(shown);
    }
}

void Diz::ApplyHideRule(std::size_t rule)
{
    const HideRule& info = HideTargetInfoList[rule];
    // The count is the number of requests to hide: with two items hiding the same mesh, taking one
    // off leaves 1 and the mesh stays hidden.
    const bool shown = hideActiveCountList[rule] < 1;
    switch (info.flag) {
    case k_HIDE_H:
        SetHideMesh(shown, "m_EAL");
        SetHideMesh(shown, "m_EAR");
        for (const std::string_view name : {"m_F", "m_NS", "m_fixNS", "m_CK"})
            ShowItemMeshes(name, shown);
        for (const Ref<AvatarItem>& item : itemList) {
            const Ref<Node> root = item->RootObject();
            const Ref<Node> mesh = root ? root->Find(AvatarDef::MeshRoot) : nullptr;
            const Ref<Node> right = mesh ? mesh->Find(AvatarDef::RightDown) : nullptr;
            if (!right)
                continue;
            // One eye, brow or mouth mesh in the right set is enough to switch the item's whole
            // mesh root, and with it both facings.
            for (const std::string_view face : {"m_EYE_L_", "m_EYB_L_", "m_MT_"})
                if (Utils::FindChildNode(*right, face, Utils::Match::Contains)) {
                    mesh->SetActive(shown);
                    break;
                }
        }
        break;
    case k_HIDE_HB:
        ShowItemMeshes("m_FuHR", shown);
        break;
    case k_HIDE_HF:
        ShowItemMeshes("m_FHR", shown);
        ShowItemMeshes("m_H", shown);
        break;
    default:
        SetHideMesh(shown, info.mesh);
        break;
    }
}

void Diz::ChooseMeshSets()
{
    if (!itemsRoot)
        return;
    for (const Ref<Node>& child : std::vector(itemsRoot->Children())) {
        const Ref<Node> mesh = child->Find(AvatarDef::MeshRoot);
        if (!mesh)
            continue;
        const Ref<Node> left = mesh->Find(AvatarDef::LeftDown);
        const Ref<Node> right = mesh->Find(AvatarDef::RightDown);
        // An item without a left set shows its right one even when the avatar is flipped, so it
        // does not vanish.
        const bool showLeft = left && isFlippedX;
        if (left)
            left->SetActive(showLeft);
        if (right)
            right->SetActive(!showLeft);
    }
    // Runs after the sets are switched and binds each face item again for the current facing.
    for (const Ref<AvatarItem>& item : std::vector(itemList)) {
        item->SetLeftDirectionParam(isFlippedX);
        BindFace(item);
    }
}

// The followers are taken from itemSubBones as it stands now, so an item attached later joins only
// at the next call. Passing false stops the following and leaves the parts at their last depth.
void Diz::SetIgnoreFixBoneZ(bool ignore)
{
    ignoreFixBoneZ = ignore;
    depthFollowers.clear();
    if (!ignore)
        return;
    for (const SubBoneEntry& entry : itemSubBones)
        depthFollowers.push_back({entry.object, entry.bone, entry.offset});
}

// Turns the sub-bone's world position into a depth in the space of the part's parent and adds the
// item's offset. Work is done only when the sub-bone has moved since the last call, and an entry
// with a dead node is dropped.
void Diz::FollowSubBones()
{
    std::erase_if(depthFollowers, [](DepthFollower& follower) {
        const Ref<Node> object = follower.object.Lock();
        const Ref<Node> bone = follower.subBone.Lock();
        if (!object || !bone)
            return true;
        const Vec3Precise position = bone->PreciseWorldPosition();
        if (position == follower.lastPosition)
            return false;
        follower.lastPosition = position;
        const Ref<Node> parent = object->Parent();
        const Vec3 local = parent ? parent->WorldToLocal(Vec3(position)) : Vec3(position);
        SetLocalDepth(*object, local.z + follower.offset);
        return false;
    });
}

void Diz::PauseAttachItemAnimations()
{
    for (const Ref<AvatarItem>& item : itemList)
        item->PauseAnimation();
}

void Diz::ResumeAttachItemAnimations()
{
    for (const Ref<AvatarItem>& item : itemList)
        item->ResumeAnimation();
}

} // namespace Verant::Pomlet
