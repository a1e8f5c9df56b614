/*
 * Recolours the avatar and its worn items by giving each mesh key colours and the targets that
 * replace them, and shifts or scales the bones of the face. SetColor stores a row for one colour
 * type and repaints what depends on it; brows, mouth and cheeks borrow a body colour, so the body
 * row has to be set before theirs. Newly worn items come in through OnItemAttachedColors, which
 * also renews the shared hair colours. Several passes can write to the same mesh and the last one
 * wins, so their order matters. The custom part setters keep their adjustments in customPartsInfo
 * and rebuild the bone from its default position.
 */
#include "app/rigs/avatar/Diz.h"
#include "app/rigs/AvatarActionEvent.h"
#include "app/rigs/AvatarDirectionUtils.h"
#include "app/rigs/avatar/FacialAnimController.h"
#include "app/rigs/color/ColorTransFlag.h"
#include "app/rigs/item/AvatarItem.h"
#include "engine/core/Strings.h"
#include "engine/render/SpriteMesh.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace Verant::Pomlet {

using namespace AvatarDef;
namespace Utils = AvatarDirectionUtils;

namespace {

using Keys = std::array<Color, 3>;
using Layers = std::array<bool, 4>;

constexpr std::array<std::string_view, 15> BodyMeshes{"m_B",    "m_EAL", "m_EAR", "m_F",    "m_LL",
                                                      "m_LLB",  "m_LR",  "m_LRB", "m_NS",   "m_ALT",
                                                      "m_ALT2", "m_ALB", "m_ART", "m_ART2", "m_ARB"};

/// The extra layers that a mesh's name switches on: "m_MT_1@Lyr_1010@..." turns on layers 0 and 2.
Layers LayersOf(std::string_view name)
{
    Layers layers{};
    if (name.find("Lyr_") == std::string_view::npos)
        return layers;
    const std::vector<std::string> pieces = Split(name, "@");
    // The digits count only when a second "@" follows them, and the piece needs 8 characters: four
    // for "Lyr_" and four digits. Anything shorter leaves all layers off.
    if (pieces.size() <= 2 || pieces[1].size() < 8)
        return layers;
    for (std::size_t k = 0; k < layers.size(); ++k)
        layers[k] = pieces[1][4 + k] == '1';
    return layers;
}

/// The layers of a name with the first one off.
Layers LaterLayersOf(std::string_view name)
{
    // The name piece "Lyr_1010" gives layers 0 and 2 in LayersOf, and only layer 2 here.
    Layers layers = LayersOf(name);
    layers[0] = false;
    return layers;
}

// Rows may be shorter than the three colours a mesh takes; a missing entry becomes black instead
// of reading past the end.
Color At(const std::vector<Color>& colors, std::size_t index)
{
    return index < colors.size() ? colors[index] : Color::Black();
}

Ref<SpriteMesh> MeshOf(const Node& node)
{
    return node.Get<SpriteMesh>();
}

/// The direct children of a node that draw a mesh.
std::vector<Ref<Node>> MeshChildren(const Node& parent)
{
    std::vector<Ref<Node>> meshes;
    for (const Ref<Node>& child : parent.Children())
        if (!child->IsDestroyed() && MeshOf(*child))
            meshes.push_back(child);
    return meshes;
}

Ref<ColorTransFlag> ColorRulesOf(const Node& itemRoot)
{
    return itemRoot.Get<ColorTransFlag>();
}

bool Takes(const Ref<ColorTransFlag>& rules)
{
    return rules && rules->IsColorTrans();
}

// Lists the facing sets an item really has, right before left. The list is empty when the item has
// no mesh root, so callers simply paint nothing.
std::vector<Ref<Node>> FacingSets(const Node& itemRoot)
{
    std::vector<Ref<Node>> sets;
    if (const Ref<Node> mesh = itemRoot.Find(MeshRoot))
        for (const std::string_view facing : {RightDown, LeftDown})
            if (const Ref<Node> set = mesh->Find(facing))
                sets.push_back(set);
    return sets;
}

/// A face setting brought within -1 to 1. One that is no number, as another player's outfit may carry, would take the
/// part off the face: it counts as 0, the part as designed.
float Clamp1(float value)
{
    // std::clamp hands a NaN back unchanged because its comparisons are all false, so it has to be
    // caught before.
    return std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
}

// Zero takes the positive range, which makes no difference because the range is later multiplied
// by that zero.
float Range(float input, float positive, float negative)
{
    return input >= 0 ? positive : negative;
}

// Indexed by the number of a CustomPartsType, so the order must follow that enum. A zero pivot
// means the part scales about the bone's own origin without a shift.
constexpr std::array<Vec3, 7> ScalePivots{Vec3(0.62851119f, -0.301757306f, 0),
                                          Vec3(0.656745911f, 0.577946305f, 0),
                                          Vec3(0),
                                          Vec3(0),
                                          Vec3(0),
                                          Vec3(0),
                                          Vec3(0)};

} // namespace

// Overwrites the whole recolouring of the mesh, so nothing from an earlier pass survives. All four
// extra layers are set as well, which turns off those that an earlier call had switched on.
void Diz::SetMeshColor(ArtRenderer& mesh, const Keys& keys, const Keys& targets, const Layers& layers) const
{
    Recolor& recolor = mesh.Recoloring();
    recolor.active = true;
    recolor.keys = keys;
    recolor.targets = targets;
    recolor.blend = Blend::FromNumbers(blendSrcColor, blendDstColor, blendSrcAlpha, blendDstAlpha);
    for (std::size_t k = 0; k < layers.size(); ++k)
        mesh.ShowLayer(k, layers[k]);
}

// Null means that no colour of this type has been stored. The pointer leads into currentColors, so
// storing the type again changes what it points to.
const std::vector<Color>* Diz::CurrentColors(ColorType type) const
{
    const auto found = currentColors.find(type);
    return found == currentColors.end() ? nullptr : &found->second;
}

// Brow, mouth and cheek rows end with the body's second colour. Without a body row of at least two
// colours they are dropped, neither stored nor painted. Values are stored before the Apply calls
// because those read the stored row, not dst.
void Diz::SetColor(ColorType type, const std::vector<Color>& dst)
{
    const std::vector<Color>* body = Colors(ColorType::BODY);
    const auto needsBody = [&] { return body != nullptr && body->size() > 1; };
    switch (type) {
    case ColorType::BODY:
        currentColors[type] = dst;
        ApplyBodyColors();
        UpdateFaceColors();
        break;
    case ColorType::EYE:
        // A row of two eye colours is completed with the body's second colour and so needs a body
        // row. A row of another length is taken as it is, with black for missing entries.
        if (dst.size() == 2) {
            if (!needsBody())
                return;
            currentColors[type] = {At(dst, 0), At(dst, 1), (*body)[1]};
        } else {
            currentColors[type] = {At(dst, 0), At(dst, 1), At(dst, 2)};
        }
        ApplyEyeColors();
        // The eye pass may have painted meshes of an item that takes the main pomlet's colours, so
        // that pass has to come afterwards.
        ApplyMainPomletAbsorb();
        break;
    case ColorType::EYEBROW:
        if (!needsBody())
            return;
        currentColors[type] = {At(dst, 0), SrcColorNone, (*body)[1]};
        ApplyEyebrowColors();
        break;
    case ColorType::MOUTH:
        if (!needsBody())
            return;
        currentColors[type] = {At(dst, 0), At(dst, 1), (*body)[1]};
        ApplyMouthColors();
        ApplyBodyAbsorb();
        break;
    case ColorType::CHEEK:
        if (!needsBody())
            return;
        currentColors[type] = {At(dst, 0), SrcColorNone, (*body)[1]};
        ApplyCheekColors();
        break;
    case ColorType::MAINPOMLET:
        currentColors[type] = dst;
        ApplyMainPomletAbsorb();
        break;
    default:
        break;
    }
}

// An index without a palette row changes nothing. Brow and cheek rows are cut to their first
// colour, the only one SetColor reads from them.
void Diz::SetColorIndex(ColorType type, int index)
{
    std::vector<Color> row = PaletteRow(type, index);
    if (row.empty())
        return;
    if (type == ColorType::EYEBROW || type == ColorType::CHEEK)
        row.resize(1);
    SetColor(type, row);
}

// Each row is copied because SetColor replaces the stored one while working from its argument.
// BODY is left out of the list: SetColor calls this function for BODY, and including it would
// recurse without end. The absorb passes run last so that they win over the plain face colours.
void Diz::UpdateFaceColors()
{
    for (const ColorType type : {ColorType::EYE, ColorType::EYEBROW, ColorType::MOUTH, ColorType::CHEEK})
        if (const std::vector<Color>* stored = Colors(type))
            SetColor(type, std::vector<Color>(*stored));
    ApplyNoseColors();
    ApplyBodyAbsorb();
    ApplyMainPomletAbsorb();
}

// Paints with every extra layer off, also on "m_NS". SetColor calls UpdateFaceColors afterwards,
// and there ApplyNoseColors paints the nose again with the layers from its name.
void Diz::ApplyBodyColors()
{
    const std::vector<Color>* body = Colors(ColorType::BODY);
    if (!body)
        return;
    const Keys targets{At(*body, 0), At(*body, 1), At(*body, 2)};
    for (const std::string_view name : BodyMeshes)
        if (const Ref<Node> node = FindChildNodeInBody(name))
            if (const Ref<SpriteMesh> mesh = MeshOf(*node))
                SetMeshColor(*mesh, {SrcColorBcA, SrcColorBcB, SrcColorBcC}, targets, {});
}

// Searches the whole avatar and not just the body, so noses that belong to worn items are painted
// too. The first extra layer stays off whatever the name says.
void Diz::ApplyNoseColors()
{
    const std::vector<Color>* body = Colors(ColorType::BODY);
    if (!body)
        return;
    const Keys targets{At(*body, 0), At(*body, 1), At(*body, 2)};
    for (const Ref<Node>& node : Utils::FindChildrenNodes(GetNode(), "m_NS", Utils::Match::Contains))
        if (const Ref<SpriteMesh> mesh = MeshOf(*node))
            SetMeshColor(*mesh, {SrcColorBcA, SrcColorBcB, SrcColorBcC}, targets, LaterLayersOf(node->Name()));
}

void Diz::ApplyEyeColors()
{
    const std::vector<Color>* eye = Colors(ColorType::EYE);
    if (!eye || !itemsRoot)
        return;
    // The eye item is found from its first left eye mesh: the parent is one facing set and the
    // parent above holds all sets. Painting every set keeps the colours right when the avatar
    // turns.
    const Ref<Node> first = Utils::FindChildNode(*itemsRoot, "m_EYE_L_", Utils::Match::Contains);
    const Ref<Node> facing = first ? first->Parent() : nullptr;
    const Ref<Node> mesh = facing ? facing->Parent() : nullptr;
    if (!mesh)
        return;
    const std::vector<Color>* body = Colors(ColorType::BODY);
    for (const Ref<Node>& set : std::vector(mesh->Children())) {
        const Ref<ColorTransFlag> rules = set->GetInParents<ColorTransFlag>();
        const bool absorbsBody = rules && rules->IsBodyAbsorb();
        for (const Ref<Node>& child : MeshChildren(*set)) {
            const Layers layers = LayersOf(child->Name());
            // An item that absorbs the body colour gives up the first eye colour. With eye row e0,
            // e1, e2 and body row b0, b1, b2 the targets are e1, e2 and b1.
            if (absorbsBody)
                SetMeshColor(*MeshOf(*child), {SrcColorEYcB, SrcColorEYcC, SrcColorBcB},
                             {At(*eye, 1), At(*eye, 2), body ? At(*body, 1) : Color::Black()}, layers);
            else
                SetMeshColor(*MeshOf(*child), {SrcColorEYcA, SrcColorEYcB, SrcColorEYcC},
                             {At(*eye, 0), At(*eye, 1), At(*eye, 2)}, layers);
        }
    }
}

// Climbs from the first left brow mesh over facing set and mesh root to the item, where the colour
// rules sit. If those rules ask for hair colours, the stored brow colour is not used at all.
void Diz::ApplyEyebrowColors()
{
    const std::vector<Color>* brow = Colors(ColorType::EYEBROW);
    if (!brow || !itemsRoot)
        return;
    const Ref<Node> first = Utils::FindChildNode(*itemsRoot, "m_EYB_L_", Utils::Match::Contains);
    const Ref<Node> facing = first ? first->Parent() : nullptr;
    const Ref<Node> mesh = facing ? facing->Parent() : nullptr;
    const Ref<Node> itemRoot = mesh ? mesh->Parent() : nullptr;
    if (!itemRoot)
        return;
    const Ref<ColorTransFlag> rules = ColorRulesOf(*itemRoot);
    if (Takes(rules) && rules->IsHairAbsorb()) {
        ApplyHairAbsorb(*itemRoot);
        return;
    }
    for (const Ref<Node>& set : std::vector(mesh->Children()))
        for (const Ref<Node>& child : MeshChildren(*set)) {
            // The body colour in third place is replaced only when the name switches on layer 0;
            // otherwise key and target are both SrcColorNone.
            const Layers layers = LayersOf(child->Name());
            SetMeshColor(*MeshOf(*child), {SrcColorEWcA, SrcColorNone, layers[0] ? SrcColorBcB : SrcColorNone},
                         {At(*brow, 0), SrcColorNone, layers[0] ? At(*brow, 2) : SrcColorNone}, layers);
        }
}

void Diz::ApplyMouthColors()
{
    const std::vector<Color>* mouth = Colors(ColorType::MOUTH);
    if (!mouth)
        return;
    for (const Ref<Node>& node : Utils::FindChildrenNodes(GetNode(), "m_MT_", Utils::Match::Contains))
        if (const Ref<SpriteMesh> mesh = MeshOf(*node)) {
            const Layers layers = LayersOf(node->Name());
            SetMeshColor(*mesh, {SrcColorMTcA, SrcColorMTcB, layers[0] ? SrcColorBcA : SrcColorNone},
                         {At(*mouth, 0), At(*mouth, 1), layers[0] ? At(*mouth, 2) : SrcColorNone}, layers);
        }
}

// The rules are checked per item, so a cheek is painted only on items that accept colour changes.
// As with the brows, the body colour joins in only with layer 0.
void Diz::ApplyCheekColors()
{
    const std::vector<Color>* cheek = Colors(ColorType::CHEEK);
    if (!cheek || !itemsRoot)
        return;
    for (const Ref<Node>& item : std::vector(itemsRoot->Children())) {
        if (!Takes(ColorRulesOf(*item)))
            continue;
        const Ref<Node> node = Utils::FindChildNode(*item, "m_CK", Utils::Match::Contains);
        const Ref<SpriteMesh> mesh = node ? MeshOf(*node) : nullptr;
        if (!mesh)
            continue;
        const Layers layers = LayersOf(node->Name());
        SetMeshColor(*mesh, {SrcColorCKcA, SrcColorNone, layers[0] ? SrcColorBcB : SrcColorNone},
                     {At(*cheek, 0), At(*cheek, 1), layers[0] ? At(*cheek, 2) : SrcColorNone}, layers);
    }
}

// The argument is not used: one call repaints the hair of all worn items with the shared
// hairColorA and hairColorB. Those two must therefore be up to date before the call.
void Diz::ApplyHairColors(AvatarItem&)
{
    if (!itemsRoot)
        return;
    for (const Ref<Node>& item : std::vector(itemsRoot->Children())) {
        const Ref<ColorTransFlag> rules = ColorRulesOf(*item);
        if (!Takes(rules))
            continue;
        if (rules->IsHairAbsorb()) {
            ApplyHairAbsorb(*item);
            continue;
        }
        // Items that absorb the body colour are left to ApplyBodyAbsorb; painting them here would
        // overwrite its result.
        if (rules->IsBodyAbsorb())
            continue;
        const bool alternative = rules->IsHairSrcExt();
        const Keys keys{alternative ? SrcColorHxA : SrcColorHcA, alternative ? SrcColorHxB : SrcColorHcB, SrcColorNone};
        // Parents are collected without duplicates, since several hair meshes can share one. Each
        // parent's mesh children are then painted once, including those whose names lack "m_FuHR".
        std::vector<Ref<Node>> parents;
        for (const Ref<Node>& hair : Utils::FindChildrenNodes(*item, "m_FuHR", Utils::Match::Contains))
            if (const Ref<Node> parent = hair->Parent(); parent && std::ranges::find(parents, parent) == parents.end())
                parents.push_back(parent);
        for (const Ref<Node>& parent : parents)
            for (const Ref<Node>& child : MeshChildren(*parent))
                SetMeshColor(*MeshOf(*child), keys, {hairColorA, hairColorB, SrcColorNone},
                             LaterLayersOf(child->Name()));
    }
}

// Unlike the normal hair pass, this one needs no "m_FuHR" mesh and keeps the first extra layer. It
// paints the meshes directly below the RightDown set.
void Diz::ApplyHairAbsorb(Node& itemRoot)
{
    const Ref<ColorTransFlag> rules = ColorRulesOf(itemRoot);
    const bool alternative = rules && rules->IsHairSrcExt();
    const Keys keys{alternative ? SrcColorHxA : SrcColorHcA, alternative ? SrcColorHxB : SrcColorHcB, SrcColorNone};
    const Ref<Node> mesh = itemRoot.Find(MeshRoot);
    const Ref<Node> right = mesh ? mesh->Find(RightDown) : nullptr;
    if (!right)
        return;
    for (const Ref<Node>& child : MeshChildren(*right))
        SetMeshColor(*MeshOf(*child), keys, {hairColorA, hairColorB, SrcColorNone}, LayersOf(child->Name()));
}

void Diz::ApplyBodyAbsorb()
{
    const std::vector<Color>* body = Colors(ColorType::BODY);
    if (!body || !itemsRoot)
        return;
    const Keys targets{At(*body, 0), At(*body, 1), At(*body, 2)};
    for (const Ref<Node>& item : std::vector(itemsRoot->Children())) {
        const Ref<ColorTransFlag> rules = ColorRulesOf(*item);
        if (!Takes(rules) || !rules->IsBodyAbsorb())
            continue;
        for (const Ref<Node>& set : FacingSets(*item))
            for (const Ref<Node>& child : std::vector(set->Children())) {
                // Eye meshes are left to ApplyEyeColors, which mixes eye and body colours itself.
                // The break ends the whole set, so children listed after the first eye mesh are
                // not painted here either.
                if (child->Name().starts_with("m_EYE_L_") || child->Name().starts_with("m_EYE_R_"))
                    break;
                if (const Ref<SpriteMesh> mesh = MeshOf(*child))
                    SetMeshColor(*mesh, {SrcColorBcA, SrcColorBcB, SrcColorBcC}, targets, LayersOf(child->Name()));
            }
    }
}

// The offset from the first enum value of a group is the index into its row, so ColorLcB gives
// entry 1 of the main pomlet's row. A row that does not have exactly three colours yields black,
// as does an unknown target.
Color Diz::ResolveTarget(int target) const
{
    const std::vector<Color>* main = Colors(ColorType::MAINPOMLET);
    const std::vector<Color>* body = Colors(ColorType::BODY);
    switch (static_cast<ColorTarget>(target)) {
    case ColorTarget::ColorLcA:
    case ColorTarget::ColorLcB:
    case ColorTarget::ColorLcC:
        if (main && main->size() == 3)
            return (*main)[static_cast<std::size_t>(target - static_cast<int>(ColorTarget::ColorLcA))];
        break;
    case ColorTarget::ColorBcA:
    case ColorTarget::ColorBcB:
    case ColorTarget::ColorBcC:
        if (body && body->size() == 3)
            return (*body)[static_cast<std::size_t>(target - static_cast<int>(ColorTarget::ColorBcA))];
        break;
    case ColorTarget::ColorHcA:
        return hairColorA;
    case ColorTarget::ColorHcB:
        return hairColorB;
    default:
        break;
    }
    return Color::Black();
}

// Leaves the hair colours as they are unless the item absorbs the main pomlet's colours, that row
// has three entries and both sources are named. Setting only one of the two would mix old and new
// colours.
void Diz::TakeHairColorsFromMainPomlet(const AvatarItem& item)
{
    const Ref<ColorTransFlag> rules = item.GetColorTransFlag();
    const std::vector<Color>* main = Colors(ColorType::MAINPOMLET);
    if (!item.FashionFlagList() || !Takes(rules) || !rules->IsMainPomletAbsorb() || !main || main->size() != 3)
        return;
    if (rules->ColorHcASrc() == PomletColorSrc::None || rules->ColorHcBSrc() == PomletColorSrc::None)
        return;
    // Sources count from 1 and the row from 0, so a source numbered 2 reads entry 1.
    hairColorA = (*main)[static_cast<std::size_t>(rules->ColorHcASrc()) - 1];
    hairColorB = (*main)[static_cast<std::size_t>(rules->ColorHcBSrc()) - 1];
}

void Diz::ApplyMainPomletAbsorb()
{
    const std::vector<Color>* main = Colors(ColorType::MAINPOMLET);
    if (!main || main->size() != 3)
        return;
    // Front hair goes first because it may change hairColorA and hairColorB, which ResolveTarget
    // hands out in the second loop. That loop then paints over the hair pass on the absorbing
    // items.
    for (const Ref<AvatarItem>& item : std::vector(itemList))
        if (item->ItemType() == ItemType::FRONT_HAIR && item->IsMainPomletAbsorb()) {
            TakeHairColorsFromMainPomlet(*item);
            ApplyHairColors(*item);
        }
    for (const Ref<AvatarItem>& item : std::vector(itemList)) {
        if (!item->IsMainPomletAbsorb())
            continue;
        const Ref<ColorTransFlag> rules = item->GetColorTransFlag();
        Keys targets{ResolveTarget(static_cast<int>(rules->ColorTargetA())),
                     ResolveTarget(static_cast<int>(rules->ColorTargetB())),
                     ResolveTarget(static_cast<int>(rules->ColorTargetC()))};
        // The conversion takes the resolved colours as input, so it has to follow them and
        // replaces all three.
        if (item->IsPomletHsvBodyColor())
            targets = item->GetPomletHsvBodyColor(targets);
        const Ref<Node> root = item->RootObject();
        if (!root)
            continue;
        for (const Ref<Node>& set : FacingSets(*root))
            for (const Ref<Node>& child : MeshChildren(*set))
                SetMeshColor(*MeshOf(*child), {rules->GrayBcA(), rules->GrayBcB(), rules->GrayBcC()}, targets,
                             LayersOf(child->Name()));
    }
}

bool Diz::IsAbsorbMainPomletColor() const
{
    return std::ranges::any_of(itemList, [](const Ref<AvatarItem>& item) { return item->IsMainPomletAbsorb(); });
}

// The first part name found decides the type, so an item is bound for at most one of eye, eyebrow
// and mouth. ChooseMeshSets calls this again after a turn so that the controller gets the facing
// now shown.
void Diz::BindFace(const Ref<AvatarItem>& item)
{
    const Ref<Node> root = item->RootObject();
    if (!facialAnimController || !root)
        return;
    using Type = FacialAnimController::FacialType;
    for (const auto& [part, type] : {std::pair{"m_EYE_L_", Type::k_Eye}, std::pair{"m_EYB_L_", Type::k_Eyebrow},
                                     std::pair{"m_MT_", Type::k_Mouth}})
        if (Utils::FindChildNode(*root, part, Utils::Match::Contains)) {
            facialAnimController->BindItem(type, root, isFlippedX ? Direction::LEFT_DOWN : Direction::RIGHT_DOWN);
            ResetFacialAnimationImmediate();
            return;
        }
}

// Does nothing for an item without a flag list. Body absorption comes last so that it wins over
// the hair colours painted just before.
void Diz::OnItemAttachedColors(const Ref<AvatarItem>& item)
{
    if (!item->FashionFlagList())
        return;
    const Ref<ColorTransFlag> rules = item->GetColorTransFlag();
    if (item->IsMainPomletAbsorb())
        ApplyMainPomletAbsorb();
    switch (item->ItemType()) {
    case ItemType::ACCESSORY:
        if (Takes(rules) && !rules->IsBodyAbsorb())
            ApplyHairColors(*item);
        break;
    case ItemType::BACK_HAIR:
        ApplyHairColors(*item);
        break;
    case ItemType::FRONT_HAIR:
        // The item's own colours are the default and the main pomlet's may replace them in the
        // next call; in the other order the default would win. Back hair and accessories worn
        // later reuse this pair.
        std::tie(hairColorA, hairColorB) = item->FashionFlagColors();
        TakeHairColorsFromMainPomlet(*item);
        ApplyHairColors(*item);
        break;
    default:
        break;
    }
    if (Takes(rules) && rules->IsBodyAbsorb())
        ApplyBodyAbsorb();
}

// Scaling about a pivot p by s equals scaling about the origin plus a shift of p * (1 - s). At
// scale 1.2 the factor is -0.2, so the first pivot shifts the bone by about (-0.126, 0.060).
// Starting from defPosition each time keeps repeated calls from adding up. Without a live bone the
// stored values stay and nothing moves.
void Diz::ApplyCustomParts(CustomPartsType type)
{
    CustomParts& parts = customPartsInfo[static_cast<std::size_t>(type)];
    const Ref<Node> bone = parts.tgtBone.Lock();
    if (!bone)
        return;
    const float k = 1 - parts.adjScale.x;
    bone->SetLocalScale(parts.adjScale);
    const Vec3 position = parts.defPosition + parts.adjPosition + ScalePivots[static_cast<std::size_t>(type)] * k;
    bone->SetLocalPosition(position);
}

// Sideways on the face is the bone's y axis, with the sign reversed. For x 0.5 and range 0.2,
// adjPosition.y becomes -0.1.
void Diz::SetCustomPartsPositionX(CustomPartsType type, float x, float range)
{
    CustomParts& parts = customPartsInfo[static_cast<std::size_t>(type)];
    parts.adjPosition.y = -Clamp1(x) * range;
    parts.adjPosition.z = 0;
    ApplyCustomParts(type);
}

// Up and down on the face is the bone's x axis. An input of -2 is clamped to -1, so with range
// 0.03 adjPosition.x becomes -0.03.
void Diz::SetCustomPartsPositionY(CustomPartsType type, float y, float range)
{
    CustomParts& parts = customPartsInfo[static_cast<std::size_t>(type)];
    parts.adjPosition.x = Clamp1(y) * range;
    parts.adjPosition.z = 0;
    ApplyCustomParts(type);
}

void Diz::SetCustomPartsPosition(CustomPartsType type, float x, float y, float rangeX, float rangeY)
{
    SetCustomPartsPositionX(type, x, rangeX);
    SetCustomPartsPositionY(type, y, rangeY);
}

// Takes the finished factor without clamping; SetCustomEyeScale limits its value beforehand. Depth
// keeps its scale of 1.
void Diz::SetCustomPartsScale(CustomPartsType type, float scale)
{
    customPartsInfo[static_cast<std::size_t>(type)].adjScale = {scale, scale, 1};
    ApplyCustomParts(type);
}

// The stored adjustments are cleared even when the bone is gone.
void Diz::ResetCustomParts(CustomPartsType type)
{
    CustomParts& parts = customPartsInfo[static_cast<std::size_t>(type)];
    parts.adjPosition = Vec3(0);
    parts.adjScale = Vec3(1);
    if (const Ref<Node> bone = parts.tgtBone.Lock()) {
        bone->SetLocalPosition(parts.defPosition);
        bone->SetLocalScale(1);
    }
}

// The right eye gets the reversed input and 60 percent of the range, so the eyes move in opposite
// directions. For x 1 the left bone's y changes by -0.05 and the right one's by 0.03; for x -1 the
// changes are 0.03 and -0.018.
void Diz::SetCustomEyePositionX(float x)
{
    const float range = Range(x, 0.05f, 0.03f);
    SetCustomPartsPositionX(CustomPartsType::EYE_L, x, range);
    SetCustomPartsPositionX(CustomPartsType::EYE_R, -x, 0.6f * range);
}

void Diz::SetCustomEyePositionY(float y)
{
    const float range = Range(y, 0.1f, 0.05f);
    SetCustomPartsPositionY(CustomPartsType::EYE_L, y, range);
    SetCustomPartsPositionY(CustomPartsType::EYE_R, y, range);
}

// Maps -1 to 0.8, 0 to 1 and 1 to 1.2, the same for both eyes.
void Diz::SetCustomEyeScale(float scale)
{
    const float value = 1 + 0.2f * Clamp1(scale);
    SetCustomPartsScale(CustomPartsType::EYE_L, value);
    SetCustomPartsScale(CustomPartsType::EYE_R, value);
}

// Mirrored like the eyes but with the larger range on the negative side: x -1 changes the left
// bone's y by 0.14 and the right one's by -0.084.
void Diz::SetCustomEybPositionX(float x)
{
    const float range = Range(x, 0.06f, 0.14f);
    SetCustomPartsPositionX(CustomPartsType::EYEBROW_L, x, range);
    SetCustomPartsPositionX(CustomPartsType::EYEBROW_R, -x, 0.6f * range);
}

void Diz::SetCustomEybPositionY(float y)
{
    const float range = Range(y, 0.15f, 0.1f);
    SetCustomPartsPositionY(CustomPartsType::EYEBROW_L, y, range);
    SetCustomPartsPositionY(CustomPartsType::EYEBROW_R, y, range);
}

void Diz::SetCustomNosePositionX(float x)
{
    SetCustomPartsPositionX(CustomPartsType::NOSE, x, 0.2f);
}

// The travel is uneven: y 0.5 gives 0.037 and y -0.5 gives -0.024.
void Diz::SetCustomNosePositionY(float y)
{
    SetCustomPartsPositionY(CustomPartsType::NOSE, y, Range(y, 0.074f, 0.048f));
}

void Diz::SetCustomMouthPositionX(float x)
{
    SetCustomPartsPositionX(CustomPartsType::MOUTH, x, 0.2f);
}

void Diz::SetCustomMouthPositionY(float y)
{
    SetCustomPartsPositionY(CustomPartsType::MOUTH, y, Range(y, 0.06f, 0.03f));
}

void Diz::SetCustomCheekPositionX(float x)
{
    SetCustomPartsPositionX(CustomPartsType::CHEEK, x, 0.2f);
}

void Diz::SetCustomCheekPositionY(float y)
{
    SetCustomPartsPositionY(CustomPartsType::CHEEK, y, 0.2f);
}

void Diz::ResetFacialAnimation()
{
    if (facialAnimController)
        facialAnimController->ResetAnimation();
}

// Resets nothing itself but stores the reset in resetFacialFunc, to be run from there. Calling it
// several times before that leaves a single reset. The stored function holds this and must not be
// run after the avatar is gone.
void Diz::ResetFacialAnimationImmediate()
{
    resetFacialFunc = [this] { ResetFacialAnimation(); };
}

void Diz::ResetCheekOutline()
{
    for (const CheekOutline& outline : cheekOutlineInfo)
        if (const Ref<Node> bone = outline.targetBone.Lock()) {
            bone->SetPreciseLocalPosition(outline.defPosition);
            bone->SetLocalRotation(outline.defRotate);
        }
}

// The clip type is ignored, so the same cleanup follows whichever type is passed.
void Diz::ClearClipObjects(AnimationTypeExtend)
{
    if (actionEvent)
        actionEvent->DelObject(0);
    ResetCheekOutline();
}

} // namespace Verant::Pomlet
