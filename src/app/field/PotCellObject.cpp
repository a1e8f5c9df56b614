/*
 * Places an object on the cell grid, keeps its drawing order in step with its position, and
 * animates its size. Each way of moving it ends in UpdateCellPosition, which refreshes the order
 * along the chain of carried objects and announces a change of cell. Sizes form a ladder from
 * Minimum through Small, Default and Big to Maximum. The play methods pick a rung and a list of
 * steps, and PlayLadder runs them, with tween as the lock that turns away a second step.
 */
#include "app/field/PotCellObject.h"

#include "engine/animation/Tweens.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(PotCellObject);

namespace {

using Status = PotCellObject::ScaleStatusType;
using Steps = std::vector<PotCellObject::ScaleStep>;

constexpr float Step = 0.0667f;
constexpr float FirstStep = 0.05f;

// Each step is a share of the way from the starting size to the target and its seconds: 0 is back
// at the start and 1 is the target. Going to and fro makes the figure wobble before it settles,
// here in about 0.32 seconds.
const Steps DefaultToBig = {{0.43f, FirstStep}, {0, Step}, {0.71f, Step}, {0.43f, Step}, {1, Step}};
const Steps BigToMaximum = {{0.38f, FirstStep}, {0.13f, Step}, {0.69f, Step}, {0.38f, Step}, {1, Step}};
const Steps MaximumToBig = {{0.62f, FirstStep}, {0.31f, Step}, {0.92f, Step}, {0.62f, Step}, {1, Step}};
const Steps BigToDefault = {{0.57f, FirstStep}, {0.29f, Step}, {1, Step}, {0.57f, Step}, {1, Step}};
const Steps MaximumToDefault = {{0.5f, Step}, {0.15f, Step}, {0.85f, Step}, {0.5f, Step}, {1, Step}};
const Steps DefaultToSmall = {{0.67f, FirstStep}, {0, Step}, {0.83f, Step}, {0.33f, Step}, {1, Step}};
const Steps SmallToMinimum = {{0.5f, FirstStep}, {0, Step}, {0.88f, Step}, {0.5f, Step}, {1, Step}};
// This is a copy made at start-up, and objects in one file are initialised in order, so it has to
// stand below SmallToMinimum.
const Steps MinimumToSmall = SmallToMinimum;
const Steps SmallToDefault = {{0.66f, FirstStep}, {0, Step}, {0.83f, Step}, {0.33f, Step}, {1, Step}};
const Steps MinimumToDefault = {{0.43f, Step}, {0.14f, Step}, {0.71f, Step}, {0.43f, Step}, {1, Step}};
const Steps AvatarSteps = {{0.4f, Step}, {0.1f, Step}, {0.8f, Step}, {0.3f, Step}, {1, Step}};
constexpr float AvatarHoldSeconds = 0.3333f;
constexpr float AvatarPauseSeconds = 0.25f;

} // namespace

void PotCellObject::Setup(::item_type_enum::ItemType type, std::string id, std::string layer, glm::ivec2 cell,
                          glm::ivec2 cells, Announce announce)
{
    // Stored before the object is placed, so that SetCellPosition can already announce the cell.
    // That happens before PotObject::Setup receives the type and id.
    updatePosition = std::move(announce);
    size = cells;
    SetLayerName(layer); // Moving orders the renderers already.
    SetCellPosition(cell.x, cell.y, 0);
    PotObject::Setup(type, std::move(id), std::move(layer), GetOrderInLayer());
}

int PotCellObject::GetOrderInLayer() const
{
    return Cell::CalculateOrderInLayer(GetNode().WorldPosition()) + orderInLayerOffset;
}

void PotCellObject::SetCellPosition(int x, int y, int z)
{
    // The node moves first, because the order is computed from its world position. z shifts the
    // node only; the stored cell keeps 0.
    GetNode().SetWorldPosition(Cell::ToScreenSpace(x, y, z));
    UpdateCellPosition(x, y);
}

void PotCellObject::SetPosition(Vec3 position)
{
    // The cell is derived from the position, but the node keeps the exact point and does not snap
    // to the cell.
    const Cell cell(position);
    GetNode().SetWorldPosition(position);
    UpdateCellPosition(cell.x, cell.y);
}

void PotCellObject::UpdateCellPosition(int x, int y)
{
    const CellPosition previous = cellPosition;
    cellPosition = CellPosition(x, y, 0);
    // Runs even within the same cell, while the announcement below needs a new x or y. The cell is
    // stored by then, so a listener reads the new one.
    RefreshOrderInLayer();
    if ((previous.x != x || previous.y != y) && updatePosition)
        updatePosition(Ref<ICellObject>(this));
}

void PotCellObject::RefreshOrderInLayer()
{
    Ref<PotCellObject> object(this);
    while (object) {
        const Ref<PotCellObject> parent = object->ParentCellObject();
        // A carried object takes the order worked out from its carrier's position, not its own, so
        // the two are sorted as one. The walk goes down from this object, child by child.
        const PotCellObject& source = parent ? *parent : *object;
        object->SetOrder(source.GetOrderInLayer());
        object = object->ChildCellObject();
        if (object == this)
            break; // Two objects that carry each other.
    }
}

void PotCellObject::SetChildCellObject(const Ref<PotCellObject>& child)
{
    // The old child is released before the new one is stored, so it no longer takes its order from
    // here. A null child just empties the place.
    if (const auto previous = ChildCellObject())
        previous->SetParentCellObject(nullptr);
    childCellObject = child;
    if (child) {
        // The link has to be set first, since the refresh looks up the parent for the order.
        child->SetParentCellObject(Ref<PotCellObject>(this));
        child->RefreshOrderInLayer();
    }
}

float PotCellObject::GetEntityScale() const
{
    const auto& children = GetNode().Children();
    // The first child's x stands for the whole figure's scale; without children it counts as 1.
    return children.empty() ? 1.0f : children.front()->LocalScale().x;
}

Vec3 PotCellObject::CappedMaximum(float creatureDefaultScale) const
{
    const float entity = GetEntityScale();
    // The node's scale and the entity's multiply. An entity of 2 with a creature default of 1 gets
    // half of MaximumScale, so the product is the same as for an entity of 1.
    if (MaximumScale.x * entity > MaximumScale.x * creatureDefaultScale)
        return MaximumScale * creatureDefaultScale / entity;
    return MaximumScale;
}

Vec3 PotCellObject::FlooredMinimum(float creatureDefaultScale) const
{
    const float entity = GetEntityScale();
    // The mirror of CappedMaximum: an entity of 0.5 with a creature default of 1 gets twice
    // MinimumScale.
    if (MinimumScale.x * entity < MinimumScale.x * creatureDefaultScale)
        return MinimumScale * creatureDefaultScale / entity;
    return MinimumScale;
}

bool PotCellObject::PlayLadder(ScaleStatusType to, Vec3 target, const std::vector<ScaleStep>& steps,
                               const Ref<PotCellObject>& attached, Callback<> onComplete)
{
    auto sequence = CreateSequence(target, steps);
    tween = sequence;
    // The status changes when the step starts, not when it ends. The attached object receives the
    // status alone and is not scaled here.
    scaleStatus = to;
    if (attached)
        attached->SetScaleStatus(to);
    // Whatever cuts the step short, such as a jump that stops every tween of the figure, the figure stands at the size
    // its status names and the step reports done, so that nothing waits on it for ever.
    sequence.OnEnd(this, [this, target, onComplete = std::move(onComplete)] {
        // Cleared before the callback runs, so that the callback can start the next step;
        // PlayBigScale and PlaySmallScale refuse while tween is set.
        tween.reset();
        GetNode().SetLocalScale(target);
        if (onComplete)
            onComplete();
    });
    return true;
}

// Goes one rung up and returns true if a step began. On false, at Maximum or during another step,
// onComplete is not called.
bool PotCellObject::PlayBigScale(float creatureDefaultScale, const Ref<PotCellObject>& attached, Callback<> onComplete)
{
    if (tween)
        return false;
    switch (scaleStatus) {
    case Status::Default:
        return PlayLadder(Status::Big, BigScale, DefaultToBig, attached, std::move(onComplete));
    case Status::Big:
        return PlayLadder(Status::Maximum, CappedMaximum(creatureDefaultScale), BigToMaximum, attached,
                          std::move(onComplete));
    case Status::Small:
        return PlayLadder(Status::Default, DefaultScale, SmallToDefault, attached, std::move(onComplete));
    case Status::Minimum:
        return PlayLadder(Status::Small, SmallScale, MinimumToSmall, attached, std::move(onComplete));
    case Status::Maximum:
        break;
    }
    return false;
}

// Goes one rung down under the same rules as PlayBigScale, with Minimum as the end.
bool PotCellObject::PlaySmallScale(float creatureDefaultScale, const Ref<PotCellObject>& attached,
                                   Callback<> onComplete)
{
    if (tween)
        return false;
    switch (scaleStatus) {
    case Status::Default:
        return PlayLadder(Status::Small, SmallScale, DefaultToSmall, attached, std::move(onComplete));
    case Status::Big:
        return PlayLadder(Status::Default, DefaultScale, BigToDefault, attached, std::move(onComplete));
    case Status::Maximum:
        return PlayLadder(Status::Big, BigScale, MaximumToBig, attached, std::move(onComplete));
    case Status::Small:
        return PlayLadder(Status::Minimum, FlooredMinimum(creatureDefaultScale), SmallToMinimum, attached,
                          std::move(onComplete));
    case Status::Minimum:
        break;
    }
    return false;
}

// Returns to Default in one step from whichever rung the figure is on, so Maximum and Minimum have
// lists of their own.
bool PotCellObject::PlayDefaltScale(const Ref<PotCellObject>& attached, Callback<> onComplete)
{
    if (tween || scaleStatus == Status::Default)
        return false;
    // Other tweens on the node end before PlayLadder reads the starting scale; killing them later
    // would also end the new sequence.
    Tweens::Kill(GetNode());
    const Steps* steps = nullptr;
    switch (scaleStatus) {
    case Status::Big:
        steps = &BigToDefault;
        break;
    case Status::Maximum:
        steps = &MaximumToDefault;
        break;
    case Status::Small:
        steps = &SmallToDefault;
        break;
    case Status::Minimum:
        steps = &MinimumToDefault;
        break;
    // Already turned away at the top; the case keeps the switch complete, so steps is set whenever
    // the call below is reached.
    case Status::Default:
        return false;
    }
    return PlayLadder(Status::Default, DefaultScale, *steps, attached, std::move(onComplete));
}

// Sets the size and status at once, without steps or a callback. The limits for Maximum and
// Minimum are the same as in the animated steps.
void PotCellObject::SetScaleInstant(float creatureDefaultScale, ScaleStatusType status,
                                    const Ref<PotCellObject>& attached)
{
    switch (status) {
    case Status::Default:
        GetNode().SetLocalScale(DefaultScale);
        break;
    case Status::Big:
        GetNode().SetLocalScale(BigScale);
        break;
    case Status::Small:
        GetNode().SetLocalScale(SmallScale);
        break;
    case Status::Maximum:
        GetNode().SetLocalScale(CappedMaximum(creatureDefaultScale));
        break;
    case Status::Minimum:
        GetNode().SetLocalScale(FlooredMinimum(creatureDefaultScale));
        break;
    }
    scaleStatus = status;
    if (attached)
        attached->SetScaleStatus(status);
}

Engine::Sequence PotCellObject::CreateSequence(Vec3 target, const std::vector<ScaleStep>& steps)
{
    // Read once, when the sequence is built, and each step is measured from it. From 1 to 2,
    // DefaultToBig passes through 1.43, 1, 1.71 and 1.43 and ends at 2.
    const Vec3 start = GetNode().LocalScale();
    auto sequence = Tweens::NewSequence();
    for (const auto& [rate, duration] : steps)
        sequence = sequence.Append(Tweens::Scale(GetNode(), start + (target - start) * rate, duration));
    return sequence;
}

// Wobbles from the present scale to that scale times rate, then holds it for a third of a second.
// From 1 with rate 0.5 it goes through 0.8, 0.95, 0.6 and 0.85 to 0.5.
Engine::Sequence PotCellObject::CreateHomToPomletScaleTween(float rate)
{
    const float start = GetNode().LocalScale().x;
    auto sequence = Tweens::NewSequence();
    for (const auto& [step, duration] : AvatarSteps)
        sequence = sequence.Append(Tweens::Scale(GetNode(), start + (start * rate - start) * step, duration));
    return sequence.Append(Tweens::Scale(GetNode(), start * rate, AvatarHoldSeconds));
}

Engine::Sequence PotCellObject::CreateHomToOriginalScaleTween(float rigScale, float rate, Callback<> playSound)
{
    const float start = GetNode().LocalScale().x;
    // A tween to the scale the node already has serves as a pause before the sound and the wobble.
    auto sequence = Tweens::NewSequence().Append(Tweens::Scale(GetNode(), start, AvatarPauseSeconds));
    sequence = sequence.Call(this, [playSound = std::move(playSound)] {
        if (playSound)
            playSound();
    });
    for (const auto& [step, duration] : AvatarSteps)
        sequence = sequence.Append(Tweens::Scale(GetNode(), start + (start * rate - start) * step, duration));
    return sequence.Call(this, [this, rigScale] {
        // Checked when the wobble ends, not when the sequence is built, as the object may have
        // changed by then. The node and the rig are switched in the same call, so no frame falls
        // between them.
        if (IsHom()) {
            GetNode().SetLocalScale(DefaultScale);
            ApplyOriginalRigScale(rigScale);
        }
    });
}

// Enlarges a touch box in place until its shorter side is TouchSizeMin, keeping its centre and
// proportions; z is left alone. A box half the minimum wide and one minimum high doubles on both
// sides. The shorter side is a divisor, so neither may be zero.
void PotCellObject::CalcScaleHitSize(Vec3& min, Vec3& max)
{
    float width = max.x - min.x;
    float height = max.y - min.y;
    if (width >= TouchSizeMin && height >= TouchSizeMin)
        return;
    const float factor = TouchSizeMin / std::min(width, height);
    width *= factor;
    height *= factor;
    const Vec2 centre((min.x + max.x) / 2, (min.y + max.y) / 2);
    min.x = centre.x - width / 2;
    max.x = centre.x + width / 2;
    min.y = centre.y - height / 2;
    max.y = centre.y + height / 2;
}

} // namespace Verant::Pomlet
