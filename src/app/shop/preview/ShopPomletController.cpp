/*
 * Keeps one creature on the try-on stage and changes what it wears, with a history for undo.
 * StageParameter turns the player's creature into building data, and CreatePomletAsync makes the
 * rig from such data and wraps it in `dressupPomlet`. `shown` tells whether a creature stands on
 * the stage, and most calls do nothing without it. Clear raises `generation`, so a build that was
 * overtaken while it waited drops its rig.
 */
#include "app/shop/preview/ShopPomletController.h"

#include "app/creatures/IslandCellCreature.h"
#include "app/dressup/pomlet/DressupPomlet.h"
#include "app/model/account/PomletProperty.h"
#include "app/rigs/RectHolder.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/pomlet/PomletCreator.h"

#include "common/common_pomlet.pb.h"
#include "master/item_master.pb.h"
#include "pomlet/pomlet.pb.h"

namespace Verant::Pomlet {

IslandPomlet::CreateParameter ShopPomletController::StageParameter(const PomletProperty& pomlet)
{
    IslandPomlet::CreateParameter parameter;
    parameter.pomletUid = pomlet.PomletUid();
    parameter.pomletId = pomlet.PomletId();
    parameter.name = pomlet.Name();
    for (const auto& worn : pomlet.WearingItems())
        parameter.wearingItems.push_back(worn.id());
    // The body needs three colors together. With fewer, none are set, and CreatePomletAsync leaves
    // the rig's colors as they were made.
    if (pomlet.Colors().size() >= 3)
        parameter.colors = BodyColors{pomlet.Colors()[0], pomlet.Colors()[1], pomlet.Colors()[2]};
    parameter.direction = AvatarDef::Direction::LEFT_DOWN;
    parameter.self = true;
    parameter.satiation = pomlet.FeedInfo().satiation();
    parameter.pomletSizeInfo = pomlet.SizeInfo().size();
    return parameter;
}

ShopPomletController::ShopPomletController(Ref<Node> parent, float pomletScale)
    : parent(std::move(parent)), pomletScale(pomletScale)
{}

ShopPomletController::~ShopPomletController() = default;

void ShopPomletController::SetDelegate(Callback<void(bool)> onEnableUndo, Callback<void(bool)> onEnableReset)
{
    enableUndo = std::move(onEnableUndo);
    enableReset = std::move(onEnableReset);
    // The screen that takes the buttons over learns at once how the creature stands.
    if (shown)
        dressupPomlet->NotifyStatus();
}

Task<> ShopPomletController::CreatePomletAsync(IslandPomlet::CreateParameter parameter)
{
    // The old creature goes before the new one is made, so the stage is empty during the wait and
    // stays empty if the build fails.
    Clear();
    // Read after Clear, which raises the number; a value taken earlier would never match and each
    // new creature would be thrown away.
    const std::uint64_t building = generation;
    const Ref<Verant::Pomlet::Pomlet> rig =
        co_await PomletCreator::CreateAsync(parameter.pomletId, parameter.wearingItems, parent);
    if (!rig)
        throw Error(Format("The creature {0} has no rig to try items on", parameter.pomletId));
    // The stage was cleared, or another creature was asked for, while this one was made.
    if (building != generation || IsDestroyed()) {
        // No DressupPomlet holds this rig yet, so its node is removed here.
        rig->GetNode().Destroy();
        co_return;
    }
    rig->SetDirection(parameter.direction);
    if (parameter.colors)
        rig->SetColor(*parameter.colors);

    // Starts the worn list from what the rig was built with, so that later changes and undo steps
    // begin at the outfit on show.
    DressupPomlet::WornList worn;
    for (const std::string& id : parameter.wearingItems)
        PomletFashionExtension::PutOn(worn, id);
    dressupPomlet = Make<DressupPomlet>(rig, std::move(worn), std::string(OrderInLayerName), PomletOrderInLayer);
    shown = true;
    dressupPomlet->PlayAnimationOneShot(PomletAnimationType::Idle);
    // Both factors multiply: a size scale of 1.2 on a stage with `pomletScale` 0.5 gives 0.6.
    dressupPomlet->SetScale(IslandPomlet::SizeInfoToScale(parameter.pomletSizeInfo) * pomletScale);

    disposables.Add(dressupPomlet->UndoCountNotice().Subscribe(this, [this](int count) {
        if (enableUndo)
            enableUndo(count > 0);
    }));
    disposables.Add(dressupPomlet->EmptyFashionNotice().Subscribe(this, [this](bool empty) {
        if (enableReset)
            enableReset(!empty);
    }));
    // Comes after both subscriptions, so the undo and reset buttons get their first state from
    // this creature.
    dressupPomlet->NotifyStatus();
}

void ShopPomletController::SetPosition(Vec3 position)
{
    if (shown)
        dressupPomlet->SetPosition(position);
}

// Without a creature the answer is the origin, which a caller cannot tell from a creature standing
// there.
Vec3 ShopPomletController::GetPosition() const
{
    return shown ? dressupPomlet->GetPosition() : Vec3(0);
}

void ShopPomletController::Hide(bool isShow)
{
    if (shown)
        dressupPomlet->SetActive(isShow);
}

// An empty message means the item was put on or taken off; any other text is the reason it was
// not, handed on to the caller.
Task<std::string> ShopPomletController::UpdateItem(Ref<const ::master::ClientItemMst> item)
{
    if (!shown)
        co_return "";
    const Ref<DressupPomlet> dressed = dressupPomlet;
    // Stored before the change, because undo needs the outfit as it was. A refused item takes the
    // step off again: a history of 2 goes to 3 and back to 2, so undo never spends a step on
    // nothing.
    dressed->PushHistory();
    std::string message = co_await dressed->UpdateItem(item);
    if (!message.empty()) {
        dressed->PopHistory();
        dressed->PlayAnimationOneShot(PomletAnimationType::Idle);
    }
    co_return message;
}

// An empty list takes everything off. The outfit is stored first, so a single undo brings it all
// back.
Task<> ShopPomletController::ResetCoordinate()
{
    if (!shown)
        co_return;
    const Ref<DressupPomlet> dressed = dressupPomlet;
    dressed->PushHistory();
    if (!(co_await dressed->UpdateCoordinate({})).empty())
        dressed->PopHistory();
}

Task<> ShopPomletController::UndoCoordinate()
{
    if (!shown)
        co_return;
    // Keeps the creature's dressing state alive while the outfit loads, even if another creature
    // replaces it meanwhile.
    const Ref<DressupPomlet> dressed = dressupPomlet;
    if (std::optional<DressupPomlet::WornList> before = dressed->PopHistory())
        co_await dressed->UpdateCoordinate(std::move(*before));
}

bool ShopPomletController::IsEquipped(std::string_view itemId) const
{
    return dressupPomlet && dressupPomlet->IsEquipped(itemId);
}

bool ShopPomletController::IsEquipAnyItems() const
{
    return dressupPomlet && !dressupPomlet->WearingItems().empty();
}

DressupPomlet* ShopPomletController::TryGetHitPomlet(const Camera& camera, Vec2 screenPoint) const
{
    // A hidden creature cannot be touched, even where its rectangle still lies under the point.
    if (!shown || !dressupPomlet->Entity() || !dressupPomlet->Entity()->SafeActiveSelf())
        return nullptr;
    Verant::Pomlet::Pomlet& rig = *dressupPomlet->Entity();
    // The touch rectangle comes with the creature's art; without one the drawn body is touched.
    if (const Ref<RectHolder> rect = rig.RootObject().Get<RectHolder>())
        return rect->IsHit(camera, screenPoint) ? dressupPomlet.Get() : nullptr;
    const auto [low, high] = rig.BoundingBox();
    // The box is empty, so there is no drawn body to touch.
    if (low.x > high.x)
        return nullptr;
    return IslandCellCreature::HitsBox(camera, low, high, screenPoint) ? dressupPomlet.Get() : nullptr;
}

DressupPomlet* ShopPomletController::GetPomlet() const
{
    return shown ? dressupPomlet.Get() : nullptr;
}

// Safe to repeat: the node is destroyed only while `shown` is set. The subscriptions stay until
// Dispose.
void ShopPomletController::Clear()
{
    ++generation;
    if (shown && dressupPomlet->Entity())
        dressupPomlet->Entity()->GetNode().Destroy();
    shown = false;
}

void ShopPomletController::Dispose()
{
    Clear();
    disposables.Clear();
}

} // namespace Verant::Pomlet
