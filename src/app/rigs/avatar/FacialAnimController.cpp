/*
 * Sorts the child meshes of face items into numbered slots by their names and switches them on and
 * off to match the current frame numbers. Binding fills the slot lists and each update reads them,
 * so the two meet only in those lists and in the public numbers. Slots hold weak references, so a
 * destroyed mesh drops out without any unbinding. The lists have to be sized before they are
 * filled, which binding takes care of itself.
 */
#include "app/rigs/avatar/FacialAnimController.h"

#include "engine/core/Parse.h"
#include "engine/core/Strings.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(FacialAnimController);

namespace {

constexpr std::string_view EyeL = "m_EYE_L_";
constexpr std::string_view EyeR = "m_EYE_R_";
constexpr std::string_view EyebrowL = "m_EYB_L_";
constexpr std::string_view EyebrowR = "m_EYB_R_";
constexpr std::string_view Mouth = "m_MT_";
/// Copies of the first eye frame are named so that a later binding does not read them as frames.
constexpr std::string_view CopySuffix = "x";

/// Shows exactly the slot of `number`, after bringing a number outside the frames back to 1.
void ShowFrame(std::vector<Weak<Node>>& slots, int& number)
{
    const int count = static_cast<int>(slots.size());
    // `number` is a reference to the component's public field, so the correction is written back:
    // with 6 slots, 0 or 7 becomes 1 for whoever reads it next. An empty list also gives 1 and
    // then shows nothing.
    if (number < 1 || number > count)
        number = 1;
    // An in-range number whose slot is empty still hides the other meshes, so that part of the
    // face shows nothing.
    for (int slot = 0; slot < count; ++slot)
        if (const Ref<Node> mesh = slots[static_cast<std::size_t>(slot)].Lock())
            mesh->SetActive(slot + 1 == number);
}

/// The frame number of a child name, or nothing when it is no frame of that prefix.
std::optional<int> FrameNumber(const std::string& name, std::string_view prefix)
{
    // Up to two parts after an "@" are allowed and ignored: "m_EYE_L_3@a@b" gives 3 for the prefix
    // "m_EYE_L_", while a third "@" makes the name no frame.
    const std::vector<std::string> pieces = Split(name, "@");
    if (pieces.size() > 3 || !pieces[0].starts_with(prefix))
        return std::nullopt;
    return ParseInt(std::string_view(pieces[0]).substr(prefix.size()));
}

void Fill(std::vector<Weak<Node>>& slots, const Ref<Node>& child, std::string_view prefix)
{
    if (child->Name().find(prefix) == std::string::npos)
        return;
    const std::optional<int> number = FrameNumber(child->Name(), prefix);
    // Frames are numbered from 1 and slots from 0, so frame 3 goes to slot 2. Numbers outside the
    // list are dropped, and of two children with the same number the later one wins.
    if (number && *number >= 1 && *number <= static_cast<int>(slots.size()))
        slots[static_cast<std::size_t>(*number - 1)] = child;
}

/// Fills the slots beyond the frames that the item brings with copies of the first, on one side.
void CopyFirstFrame(std::vector<Weak<Node>>& slots, int from)
{
    const Ref<Node> first = slots.empty() ? nullptr : slots[0].Lock();
    if (!first)
        return;
    const Ref<Node> parent = first->Parent();
    // Starting at 1 or higher keeps slot 0, the source of the copies, from being replaced by a
    // copy of itself.
    for (int slot = std::max(from, 1); slot < static_cast<int>(slots.size()); ++slot) {
        const Ref<Node> copy = Instantiate(first, parent);
        copy->SetName(first->Name() + std::string(CopySuffix) + std::to_string(slot + 1));
        copy->SetPreciseLocalPosition(first->PreciseLocalPosition());
        copy->SetLocalRotation(first->LocalRotation());
        copy->SetLocalScale(first->LocalScale());
        slots[static_cast<std::size_t>(slot)] = copy;
    }
}

} // namespace

void FacialAnimController::Describe(Fields& fields)
{
    OPTIONAL_FIELDS(eyeNoL, eyeNoR, eyeBrowNoL, eyeBrowNoR, mouthNo);
    fields.Add("EyeMax", eyeMax, Fields::Need::Optional);
    fields.Add("EyeBrowMax", eyeBrowMax, Fields::Need::Optional);
    fields.Add("MouthMax", mouthMax, Fields::Need::Optional);
}

void FacialAnimController::Initialize()
{
    if (initialized)
        return;
    initialized = true;
    resetMeshNo();
    // The limits are read here once. Changing them later resizes no list until ForceInitialize
    // runs.
    eyeMeshL.assign(static_cast<std::size_t>(eyeMax), {});
    eyeMeshR.assign(static_cast<std::size_t>(eyeMax), {});
    eyeBrowMeshL.assign(static_cast<std::size_t>(eyeBrowMax), {});
    eyeBrowMeshR.assign(static_cast<std::size_t>(eyeBrowMax), {});
    mouthMesh.assign(static_cast<std::size_t>(mouthMax), {});
}

void FacialAnimController::ForceInitialize()
{
    // Clearing the flag lets Initialize run in full again. The remembered items stay, but their
    // meshes return to the slots only through another BindItem.
    initialized = false;
    Initialize();
}

void FacialAnimController::resetMeshNo()
{
    eyeNoL = eyeNoR = eyeBrowNoL = eyeBrowNoR = mouthNo = 1;
}

void FacialAnimController::ResetAnimation()
{
    resetMeshNo();
    // While the component is inactive Refresh returns at once, so the numbers go back to 1 but the
    // meshes stay as they were.
    Refresh();
}

void FacialAnimController::Refresh()
{
    if (!active)
        return;
    ShowFrame(eyeMeshL, eyeNoL);
    ShowFrame(eyeMeshR, eyeNoR);
    ShowFrame(eyeBrowMeshL, eyeBrowNoL);
    ShowFrame(eyeBrowMeshR, eyeBrowNoR);
    ShowFrame(mouthMesh, mouthNo);
}

Ref<Node> FacialAnimController::EyeMesh(bool left, int slot) const
{
    const auto& slots = left ? eyeMeshL : eyeMeshR;
    // Null stands for a slot outside the list, one that was not filled and one whose mesh is gone.
    return slot >= 0 && slot < static_cast<int>(slots.size()) ? slots[static_cast<std::size_t>(slot)].Lock() : nullptr;
}

void FacialAnimController::BindItem(FacialType type, const Ref<Node>& item, AvatarDef::Direction direction)
{
    switch (type) {
    case FacialType::k_Eye:
        eyeItem = item;
        break;
    case FacialType::k_Eyebrow:
        eyeBrowItem = item;
        break;
    case FacialType::k_Mouth:
        mouthItem = item;
        break;
    }
    BindMeshes(type, direction);
}

void FacialAnimController::BindMeshes(FacialType type, AvatarDef::Direction direction)
{
    // An item may be bound before OnStart. Sizing the lists here gives Fill slots to write to, and
    // the later OnStart then finds the flag set and does not empty them.
    Initialize();
    const Ref<Node> item = type == FacialType::k_Eye       ? eyeItem.Lock()
                           : type == FacialType::k_Eyebrow ? eyeBrowItem.Lock()
                                                           : mouthItem.Lock();
    if (!item)
        return;
    const Ref<Node> mesh = item->Find(AvatarDef::MeshRoot);
    if (!mesh)
        return;
    Ref<Node> facing =
        mesh->Find(direction == AvatarDef::Direction::LEFT_DOWN ? AvatarDef::LeftDown : AvatarDef::RightDown);
    // A facing node that is missing or has no children is replaced by the right-down one, so an
    // item drawn for one side still gets a face.
    if (!facing || facing->ChildCount() == 0)
        facing = mesh->Find(AvatarDef::RightDown);
    if (!facing)
        return;
    const std::vector<Ref<Node>> children = facing->Children();
    for (const Ref<Node>& child : children) {
        if (child->IsDestroyed())
            continue;
        switch (type) {
        case FacialType::k_Eye:
            Fill(eyeMeshL, child, EyeL);
            Fill(eyeMeshR, child, EyeR);
            break;
        case FacialType::k_Eyebrow:
            Fill(eyeBrowMeshL, child, EyebrowL);
            Fill(eyeBrowMeshR, child, EyebrowR);
            break;
        case FacialType::k_Mouth:
            Fill(mouthMesh, child, Mouth);
            break;
        }
    }
    // The children are taken to be split evenly between the eyes. With eyeMax 6 and 8 children, 8
    // is below 12 and `from` is 4, so slots 4 and 5 of each eye receive copies of frame 1.
    // Eyebrows and mouths get no such filling.
    if (type == FacialType::k_Eye && static_cast<int>(children.size()) < 2 * eyeMax) {
        const int from = static_cast<int>(children.size()) / 2;
        CopyFirstFrame(eyeMeshL, from);
        CopyFirstFrame(eyeMeshR, from);
    }
}

} // namespace Verant::Pomlet
