/*
 * Edits a creature's list of worn items and makes its rig match. An edit changes the list at once,
 * then waits for the needed parts to load, and only then detaches old parts and attaches new ones,
 * so the list can run ahead of the rig. The rig may be absent, from the start or after Dispose:
 * calls on it then do nothing or give neutral values, while edits of the list still work. A
 * finished edit refreshes the notice that tells whether the list is empty.
 */
#include "app/dressup/pomlet/DressupPomlet.h"

#include "app/field/Cell.h"
#include "app/localization/LocalizeManager.h"
#include "app/rigs/item/AvatarItem.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/pomlet/PomletAnimation.h"
#include "app/rigs/pomlet/PomletCreator.h"
#include "engine/scene/Node.h"

#include "common/common_pomlet.pb.h"
#include "enum/item_type.pb.h"
#include "master/item_master.pb.h"

#include <ranges>

namespace Verant::Pomlet {

namespace {

namespace Fashion = PomletFashionExtension;

constexpr float OneShotBlend = 0.1f;
constexpr std::string_view DefaultLayerName = "Default";
constexpr std::string_view AccessoryLimitMessage = "アクセサリは8個まで装着できます";

/// The parts load inactive and side by side.
Task<std::vector<Ref<AvatarItem>>> LoadInactive(std::vector<std::string> ids)
{
    return PomletCreator::CreateItemsAsync(std::move(ids), false);
}

} // namespace

DressupPomlet::DressupPomlet(Ref<Pomlet> rig, WornList worn, std::string layerName, int order)
    : entity(std::move(rig)), orderInLayerName(std::move(layerName)), wearingItems(std::move(worn))
{
    // Tests the member, since the rig parameter has already been moved from in the initializer
    // list.
    if (entity)
        SetOrderInLayer(entity->RootObject(), order);
    // The notice starts as false, so an empty starting list has to raise it here.
    UpdateEmptyFashionNotice();
}

DressupPomlet::~DressupPomlet() = default;

void DressupPomlet::Dispose()
{
    if (entity)
        entity->RootObject().Destroy();
    // Clearing the reference makes later calls skip the destroyed rig, including an edit that is
    // still waiting for its parts.
    entity = nullptr;
}

bool DressupPomlet::IsEquipped(std::string_view id) const
{
    return Fashion::GetEquipped(wearingItems, id) != nullptr;
}

void DressupPomlet::SetPosition(Vec3 position)
{
    if (entity)
        entity->SetPosition(position);
}

Vec3 DressupPomlet::GetPosition() const
{
    return entity ? entity->GetPosition() : Vec3(0);
}

void DressupPomlet::SetScale(float scale)
{
    if (entity)
        entity->SetScale(scale);
}

float DressupPomlet::GetScale() const
{
    return entity ? entity->GetScale() : 1;
}

void DressupPomlet::SetDirection(AvatarDef::Direction direction)
{
    if (entity)
        entity->SetDirection(direction);
}

AvatarDef::Direction DressupPomlet::GetDirection() const
{
    return entity ? entity->GetDirection() : AvatarDef::Direction::LEFT_DOWN;
}

void DressupPomlet::SetActive(bool active)
{
    if (entity)
        entity->SetSafeActive(active);
}

std::vector<std::string> DressupPomlet::GetAnimationPaths(const std::vector<PomletAnimationType>& types) const
{
    if (!entity || !entity->Animation())
        return {};
    return entity->Animation()->GetAnimationPaths(types);
}

void DressupPomlet::PlayAnimation(PomletAnimationType type, float blendTime, bool loop, Callback<> onFinish)
{
    if (entity && entity->Animation())
        entity->Animation()->Play(type, blendTime, loop, std::move(onFinish));
}

void DressupPomlet::PlayAnimationOneShot(PomletAnimationType type)
{
    // Plays without looping, so that the finish callback can start the looping idle clip. Both
    // changes blend over 0.1.
    PlayAnimation(type, OneShotBlend, false,
                  {this, [this] { PlayAnimation(PomletAnimationType::Idle, OneShotBlend, true); }});
}

void DressupPomlet::PlayAnimationOneShot(const std::string& clipPath)
{
    // The clip cuts in with a blend of 0; only the return to idle blends, over 0.1.
    if (entity && entity->Animation())
        entity->Animation()->Play(clipPath, 0, false,
                                  {this, [this] { PlayAnimation(PomletAnimationType::Idle, OneShotBlend, true); }});
}

Task<std::string> DressupPomlet::UpdateItem(Ref<const ::master::ClientItemMst> row)
{
    if (!row)
        co_return std::string();
    // Comes before the type and limit checks, so a worn item can be taken off whatever its type,
    // even with eight worn.
    if (IsEquipped(row->id())) {
        co_await ChangeItem({}, {row->id()});
        co_return std::string();
    }
    if (row->type() != ::item_type_enum::POMLET_ACCESSORY)
        co_return std::string();
    // With seven worn, 7 < 8 lets the item on and makes eight. With eight worn, nothing changes
    // and the caller gets the message.
    if (static_cast<int>(wearingItems.size()) < MaxWearCount) {
        co_await ChangeItem(row->id(), {});
        co_return std::string();
    }
    co_return Localize(AccessoryLimitMessage);
}

Task<> DressupPomlet::ChangeItem(std::string putOnId, std::vector<std::string> takeOffIds)
{
    std::vector<std::string> takenOff;
    for (const std::string& id : takeOffIds) {
        if (id.empty())
            continue;
        Fashion::TakeOff(wearingItems, id);
        takenOff.push_back(id);
    }
    std::vector<std::string> toLoad;
    if (!putOnId.empty()) {
        Fashion::PutOn(wearingItems, putOnId);
        toLoad.push_back(putOnId);
    }
    // The list is final already; the rig follows once the parts have loaded.
    const std::vector<Ref<AvatarItem>> loaded = co_await LoadInactive(std::move(toLoad));
    // Checked after the wait, because Dispose may have cleared the rig while the parts were
    // loading.
    if (entity) {
        for (const std::string& id : takenOff)
            entity->DetachItem(id);
        for (const Ref<AvatarItem>& item : loaded)
            Attach(item);
    }
    UpdateEmptyFashionNotice();
}

Task<std::string> DressupPomlet::UpdateCoordinate(WornList list)
{
    // Replaced before loading, so IsEquipped already answers from the new list while the rig still
    // shows the old parts.
    wearingItems = std::move(list);
    const std::vector<Ref<AvatarItem>> loaded = co_await LoadInactive(Fashion::ToIds(wearingItems));
    if (entity) {
        // This is a local copy of the list, so detaching cannot disturb the loop over it. The old
        // parts stay on until the new ones have loaded, so the creature is not bare during the
        // wait.
        const std::vector<Ref<AvatarItem>> attached = entity->AttachItemList();
        for (const Ref<AvatarItem>& item : std::views::reverse(attached))
            entity->DetachItem(item);
        for (const Ref<AvatarItem>& item : loaded)
            Attach(item);
    }
    UpdateEmptyFashionNotice();
    co_return std::string();
}

void DressupPomlet::Attach(const Ref<AvatarItem>& item)
{
    if (!item)
        return; // A part that failed to load stays out of the rig; its id stays worn.
    // Parts come inactive from LoadInactive and are switched on only here, just before they join
    // the rig.
    item->SetActive(true);
    if (const Ref<Node> root = item->RootObject())
        SetOrderInLayer(*root, orderInLayer);
    entity->AttachItem(item);
}

void DressupPomlet::SetOrderInLayer(Node& node, int order)
{
    // Remembered so that Attach can give parts loaded later the same order the rig got in the
    // constructor.
    orderInLayer = order;
    // No name is the default layer.
    if (order == 0 || !orderInLayerName.empty())
        Cell::SetOrderInLayerInChildren(node, orderInLayerName.empty() ? DefaultLayerName : orderInLayerName, order);
}

void DressupPomlet::UpdateEmptyFashionNotice()
{
    emptyFashionNotice.SetValue(wearingItems.empty());
}

void DressupPomlet::PushHistory()
{
    coordHistory.Push(wearingItems);
}

std::optional<DressupPomlet::WornList> DressupPomlet::PopHistory()
{
    // Only hands the list back: wearingItems and the rig stay as they are until the caller passes
    // the list to UpdateCoordinate.
    return coordHistory.Pop();
}

void DressupPomlet::NotifyStatus()
{
    coordHistory.NotifyCount();
    emptyFashionNotice.SetValueAndForceNotify(emptyFashionNotice.Value());
}

} // namespace Verant::Pomlet
