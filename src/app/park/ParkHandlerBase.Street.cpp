// The street's events: the lucky-bag stall, the numbered lottery's stand and the street stores. The room keeps their
// schedules between rooms, reloads the park's data when the player walks into an event's area after it changed, times
// the area's next change while the player stays, answers taps on the stalls and labels their salesclerks.

#include "app/park/ParkHandlerBase.h"
#include "app/core/AbstractHandler.h"
#include "app/core/LocalSaveKey.h"
#include "app/core/NotAvailable.h"
#include "app/core/TemporaryData.h"
#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/core/scene/SchemeLink.h"
#include "app/creatures/IslandCreatureController.h"
#include "app/field/PotObject.h"
#include "app/field/overhead/VizirivOverhead.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/chat/ChatMasterHandler.h"
#include "app/master/chat/ParkVoxMapMasterRepository.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/network/INetworkHandler.h"
#include "app/park/ParkLayouter.h"
#include "app/park/hotel/ParkVoxHotelPopups.h"
#include "app/park/hotel/ParkVoxHotelServiceHandler.h"
#include "app/sound/ISoundHandler.h"
#include "app/ui/popup/PopupLayer.h"
#include "engine/async/Wait.h"
#include "engine/reactive/Streams.h"
#include "engine/scene/Node.h"
#include "gacha/luckybag.client.h"
#include "luckyjumbo/luckyjumbo.client.h"
#include "master/setting_master.pb.h"

#include <initializer_list>

namespace Verant::Pomlet::Park {

namespace {

/// A salesclerk's name plate fades this long after it appeared.
constexpr double NamePlateSeconds = 4;
/// The plate over the salesclerk of an open store stands this much higher, over the stall's roof.
constexpr float OpenStoreNameRaise = 2;
/// The plate's size in the world, whatever the scale of the object it hangs from.
constexpr float NamePlateWorldScale = 0.01f;
/// The lottery's own colours on its closed notice.
constexpr std::string_view LuckyJumboButtonColor = "#D9485F";
constexpr std::string_view LuckyJumboTextColor = "#FFFFFF";

/// The stalls' areas are matched as parts of the room's: an empty one is part of every room's.
bool Contains(const std::string& areaId, const std::string& part)
{
    // The match is by part and not by equality: part "a1" is found in "a1" and also in "a10". For
    // an empty part find gives 0, which is not npos.
    return areaId.find(part) != std::string::npos;
}

std::int64_t Now()
{
    return TimeUtility::GetCurrentUnixTimestampMillis();
}

/// The first fixed object of the room with one of the item ids.
Ref<PotObject> FindFixedObject(const std::vector<Ref<PotObject>>& objects, std::initializer_list<std::string_view> ids)
{
    // The order of the room's objects decides, not that of the ids: the first object that has any
    // of the ids is returned. Null entries are passed over.
    for (const Ref<PotObject>& object : objects)
        if (object && std::ranges::find(ids, object->ItemId()) != ids.end())
            return object;
    return nullptr;
}

/// A name plate over a character of the street, at its "bone", which fades away after a while.
Task<> ShowNamePlate(Ref<PotObject> object, std::string text, float raise)
{
    const Ref<VizirivOverhead> prototype = co_await IslandCreatureController::LoadOverheadTemplateAsync();
    // The object may have been destroyed while the template loaded, so it is checked after the
    // wait and before its node is touched.
    if (!prototype || !object || object->IsDestroyed())
        co_return;
    Node& holder = object->GetNode();
    const Ref<VizirivOverhead> plate = Engine::Instantiate(prototype, Ref<Node>(&holder));
    Vec3 position{};
    // An object without a "bone" gets its plate at its own origin, lifted by raise.
    if (const Ref<Node> bone = holder.Find("bone"))
        position = bone->LocalPosition();
    // The raise is added to a local position, so it is measured in the object's own units and
    // grows with its scale.
    position.y += raise;
    plate->GetNode().SetLocalPosition(position);
    plate->Initialize(text, 0, 1, false, false, 1.0f);
    // Dividing by the object's scale cancels it: under a scale of 2 the local size is 0.005, which
    // is 0.01 in the world. A scale of zero or less is not divided by, and the plate then keeps
    // the template's size. The x axis stands for all three.
    if (const float parentScale = holder.WorldScale().x; parentScale > 0)
        plate->GetNode().SetLocalScale(Vec3(NamePlateWorldScale / parentScale));
    // The plate goes with its object when the room goes first.
    const Weak<VizirivOverhead> shown = plate;
    co_await Delay(NamePlateSeconds);
    // The plate is looked up again after the delay and once more after the fade, since it may have
    // gone during either.
    if (const Ref<VizirivOverhead> fading = shown.Lock())
        fading->FadeOutName({fading.Get(), [shown] {
                                 if (const Ref<VizirivOverhead> faded = shown.Lock())
                                     faded->GetNode().Destroy();
                             }});
}

/// Loads an event's scene, or says that the feature is not in the game yet.
void LoadEventScene(ISceneHandler& scenes, SceneType scene, std::string_view feature)
{
    // The check comes before the load, so a tap on an event without a scene ends in a notice and
    // the room stays open.
    if (!SchemeLink::IsSceneAvailable(scene)) {
        NotAvailable(feature);
        return;
    }
    scenes.LoadScene(scene);
}

// The layer handler is held by reference count because the popup is awaited and the callers do not
// wait for this task.
Task<> NoticeAsync(Ref<ILayerHandler> layers, std::string text)
{
    const Ref<PopupLayer> popup = co_await layers->AddPopupLayer(LayerType::Front);
    popup->SetupNotifyOnly(text, {});
}

Task<> LuckyJumboClosedAsync(Ref<ILayerHandler> layers)
{
    const Ref<PopupLayer> popup = co_await layers->AddPopupLayer(LayerType::Front);
    popup->ChangeButtonColor(LuckyJumboButtonColor, LuckyJumboTextColor);
    popup->SetupNotifyOnly(Localize("店じまいしました\nまたの販売をお楽しみに"), {});
}

/// Opens the room's open street store, or says that it has closed.
Task<> OpenDeroverShopAsync(Ref<ParkHandlerBase> room, Task<std::optional<DeroverShopTemporaryStreetInfo>> finding)
{
    const auto store = co_await std::move(finding);
    // No store means that none was found in its term or that the list could not be loaded; both
    // end in the closed notice.
    if (!store) {
        co_await OpenDeroverShopClosedNotice(Ref<ILayerHandler>(&room->GetLayerHandler()));
        co_return;
    }
    // The store is kept before the scene loads, because the scene change leaves this room and the
    // choice must outlast it.
    KeepTappedStore(room->GetTemporaryData(), *store);
    room->GetSceneHandler().LoadScene(SceneType::DeroverShopScene);
}

// Works like OpenDeroverShopAsync, but a store that is found leads to a notice with its start time
// instead of a scene.
Task<> OpenDeroverShopReadyAsync(Ref<ParkHandlerBase> room, Task<std::optional<DeroverShopTemporaryStreetInfo>> finding)
{
    const auto store = co_await std::move(finding);
    if (!store) {
        co_await OpenDeroverShopClosedNotice(Ref<ILayerHandler>(&room->GetLayerHandler()));
        co_return;
    }
    co_await OpenDeroverShopReadyNotice(Ref<ILayerHandler>(&room->GetLayerHandler()), store->startAt);
}

// The room is held until the list has come, and the ids are copies, so the search goes by the
// place where it was begun.
Task<std::optional<DeroverShopTemporaryStreetInfo>>
FindStoreAsync(Ref<ParkHandlerBase> room, std::string gateId, std::string areaId,
               DeroverShopTemporaryStreetInfo::TermCheckDelegate isInTerm)
{
    // The time is taken before the list is loaded, so a store is judged by the moment of the
    // request and a slow reply does not change the answer.
    const std::int64_t now = Now();
    const auto list = co_await LoadStreetStoreInfo(Ref<INetworkHandler>(&room->GetNetworkHandler()),
                                                   Ref<Verant::Pomlet::TemporaryData>(&room->GetTemporaryData()));
    if (!list)
        co_return std::nullopt;
    co_return DeroverShopTemporaryStreetInfo::Find(*list, gateId, areaId, isInTerm, now);
}

} // namespace

// Sets a timer that reloads the room's items when the stall next changes state. The schedule is
// taken from the temporary data if it is there; otherwise it is asked for and kept, so later rooms
// need no request.
Task<> ParkHandlerBase::LuckyBagAreaChangeStateTimer()
{
    std::optional<LuckyBagTemporaryStreetInfo> info;
    if (TemporaryData().ContainsKey(TemporaryKey::LuckyBagStreetInfo)) {
        info = TemporaryData().Find<LuckyBagTemporaryStreetInfo>(TemporaryKey::LuckyBagStreetInfo);
    } else {
        const auto result = co_await Network().AsyncUnaryCallTask(
            [](CallInvoker& invoker) { return ::luckybag::LuckyBagClient(invoker).GetStreetInfoRequest({}); });
        // After an error nothing is kept and no timer is set, so the next call asks again.
        if (result.Error)
            co_return;
        info = LuckyBagTemporaryStreetInfo::From(*result.Result, Now());
        TemporaryData().Add(TemporaryKey::LuckyBagStreetInfo, *info);
    }
    // The stall's area is matched as part of the room's, so a stall with no area is timed everywhere.
    if (!info || !Contains(roomData.AreaId, info->areaId))
        co_return;
    // The schedule counts in milliseconds and the timer in seconds: 90000 becomes 90. Zero or less
    // means no change to wait for. The timer belongs to the room's disposables, so it does not
    // fire into a room that has been left.
    if (const std::int64_t next = info->NextStateMilliseconds(Now()); next > 0)
        disposables.Add(Streams::Timer(static_cast<double>(next) / 1000).Subscribe(this, [this](Unit) {
            ReLoadParkIslandEquipItems(true);
        }));
}

// Gets its schedule as the lucky-bag timer does, but the lottery concerns two places: the stand's
// area and the one named by infoParkAreaId.
Task<> ParkHandlerBase::LuckyJumboAreaChangeStateTimer()
{
    std::optional<LuckyJumboTemporaryStreetInfo> info;
    if (TemporaryData().ContainsKey(TemporaryKey::LuckyJumboStreetInfo)) {
        info = TemporaryData().Find<LuckyJumboTemporaryStreetInfo>(TemporaryKey::LuckyJumboStreetInfo);
    } else {
        const auto result = co_await Network().AsyncUnaryCallTask(
            [](CallInvoker& invoker) { return ::luckyjumbo::LuckyJumboClient(invoker).GetLuckyJumboStreetInfo({}); });
        if (result.Error)
            co_return;
        info = LuckyJumboTemporaryStreetInfo::From(*result.Result, Now());
        TemporaryData().Add(TemporaryKey::LuckyJumboStreetInfo, *info);
    }
    if (!info)
        co_return;
    // The stand's area must be named and equal to the room's. A room that is neither this nor the
    // info area sets no timer.
    const bool atStand = !info->lottoAreaId.empty() && info->lottoAreaId == roomData.AreaId;
    if (!atStand && roomData.AreaId != info->infoParkAreaId)
        co_return;
    const bool isLottoPark = Contains(roomData.AreaId, info->lottoAreaId);
    // The next change is asked for with the kind of place, as the two may change at different
    // times.
    if (const std::int64_t next = info->NextStateMilliseconds(Now(), isLottoPark); next > 0)
        disposables.Add(Streams::Timer(static_cast<double>(next) / 1000).Subscribe(this, [this](Unit) {
            ReLoadParkIslandEquipItems(true);
        }));
}

Task<> ParkHandlerBase::DeroverShopAreaChangeStateTimer()
{
    std::vector<DeroverShopTemporaryStreetInfo> stores;
    // A list kept earlier is used as it is; otherwise it is loaded, and a failed load leaves the
    // room without timers.
    if (const auto kept = TemporaryData().Find<std::vector<DeroverShopTemporaryStreetInfo>>(
            TemporaryKey::DeroverShopStreetInfoList)) {
        stores = *kept;
    } else {
        const auto loaded = co_await LoadStreetStoreInfo(Ref<INetworkHandler>(&Network()),
                                                         Ref<Verant::Pomlet::TemporaryData>(&TemporaryData()));
        if (!loaded)
            co_return;
        stores = *loaded;
    }
    // One moment serves for the whole list, so the stores are timed against the same clock.
    const std::int64_t now = Now();
    for (const DeroverShopTemporaryStreetInfo& store : stores) {
        // Unlike the lucky-bag stall, a store without an area is skipped, and the area must match
        // exactly.
        if (store.areaId.empty() || store.areaId != roomData.AreaId)
            continue;
        // Every matching store with a change ahead gets its own timer, so one area may be reloaded
        // at several times.
        if (const std::int64_t next = store.NextStateMilliseconds(now); next >= 1)
            disposables.Add(Streams::Timer(static_cast<double>(next) / 1000).Subscribe(this, [this](Unit) {
                ReLoadParkIslandEquipItems(true);
            }));
    }
}

// Reloads the chat master when the player enters the stall's area and the schedule says it is due.
// False means that no reload was needed here; true means that one was done or that there is no
// schedule.
Task<bool> ParkHandlerBase::LuckyBagAreaEnterMasterLoad()
{
    auto info = TemporaryData().Find<LuckyBagTemporaryStreetInfo>(TemporaryKey::LuckyBagStreetInfo);
    // No schedule yet: the lottery's reload is not asked for either.
    if (!info)
        co_return true;
    if (!Contains(roomData.AreaId, info->areaId) || !info->CheckEnterMasterLoadTime(Now()))
        co_return false;
    // The old data is cleared before the reload is awaited, so during the wait the chat master may
    // have nothing to give.
    ChatMaster().Clear();
    co_await ChatMaster().ReloadAllAsync();
    // The time is taken after the reload has finished. As info is a copy, the stamped schedule has
    // to be stored in place of the old one, or the next entry would be checked against the old
    // time.
    info->masterLoadTime = Now();
    TemporaryData().Remove(TemporaryKey::LuckyBagStreetInfo);
    TemporaryData().Add(TemporaryKey::LuckyBagStreetInfo, *info);
    co_return true;
}

Task<bool> ParkHandlerBase::LuckyJumboAreaEnterMasterLoad()
{
    auto info = TemporaryData().Find<LuckyJumboTemporaryStreetInfo>(TemporaryKey::LuckyJumboStreetInfo);
    if (!info)
        co_return true;
    // Here the area must equal the stand's, where the lucky-bag check is content with a part of
    // it.
    if (roomData.AreaId != info->lottoAreaId || !info->CheckEnterMasterLoadTime(Now()))
        co_return false;
    ChatMaster().Clear();
    co_await ChatMaster().ReloadAllAsync();
    // Stamped and stored again for the same reason as the lucky-bag schedule.
    info->masterLoadTime = Now();
    TemporaryData().Remove(TemporaryKey::LuckyJumboStreetInfo);
    TemporaryData().Add(TemporaryKey::LuckyJumboStreetInfo, *info);
    co_return true;
}

// With isPopup false a stall that is not selling stays silent. Without a schedule nothing happens
// in either case.
void ParkHandlerBase::OpenLuckyBag(bool isPopup)
{
    const auto info = TemporaryData().Find<LuckyBagTemporaryStreetInfo>(TemporaryKey::LuckyBagStreetInfo);
    if (!info)
        return;
    if (info->IsSelling(Now()))
        LoadEventScene(SceneHandler(), SceneType::LuckyBag, "lucky-bags");
    else if (isPopup)
        OpenLuckyBagCloosed();
}

void ParkHandlerBase::OpenLuckyBagReady()
{
    const auto info = TemporaryData().Find<LuckyBagTemporaryStreetInfo>(TemporaryKey::LuckyBagStreetInfo);
    if (!info)
        return;
    // The end itself counts as closed: with endAt 5000, a tap at 4999 shows the schedule's text
    // and one at 5000 the closed notice.
    if (Now() >= info->endAt) {
        OpenLuckyBagCloosed();
        return;
    }
    // A schedule without a text shows nothing.
    if (!info->streetPopupText.empty())
        NoticeAsync(Ref<ILayerHandler>(&LayerHandler()), info->streetPopupText).Forget();
}

void ParkHandlerBase::OpenLuckyBagCloosed()
{
    NoticeAsync(
        Ref<ILayerHandler>(&LayerHandler()),
        Localize("店じまいしました。\nまたストリートのどこかで\n気まぐれに出店するかもしれません。\n次回の出店を"
                 "お楽しみに。"))
        .Forget();
}

// A lottery that is not open always says so, while OpenLuckyBag leaves that to its caller. A
// missing schedule is silent in both.
void ParkHandlerBase::TryOpenLuckyJumbo()
{
    const auto info = TemporaryData().Find<LuckyJumboTemporaryStreetInfo>(TemporaryKey::LuckyJumboStreetInfo);
    if (!info)
        return;
    if (info->IsOpen(Now()))
        LoadEventScene(SceneHandler(), SceneType::LuckyJumbo, "lotteries");
    else
        OpenLuckyJumboClosed();
}

void ParkHandlerBase::OpenLuckyJumboClosed()
{
    LuckyJumboClosedAsync(Ref<ILayerHandler>(&LayerHandler())).Forget();
}

void ParkHandlerBase::OpenDeroverShop()
{
    // The term check is passed as a member function, so the same search finds open stores here and
    // ready ones in OpenDeroverShopReady.
    OpenDeroverShopAsync(Ref(this), GetTransitionDeroverShopStreetInfo(&DeroverShopTemporaryStreetInfo::IsOpen))
        .Forget();
}

void ParkHandlerBase::OpenDeroverShopReady()
{
    OpenDeroverShopReadyAsync(Ref(this), GetTransitionDeroverShopStreetInfo(&DeroverShopTemporaryStreetInfo::IsReady))
        .Forget();
}

void ParkHandlerBase::OpenDeroverShopClosed()
{
    OpenDeroverShopClosedNotice(Ref<ILayerHandler>(&LayerHandler())).Forget();
}

Task<std::optional<DeroverShopTemporaryStreetInfo>>
ParkHandlerBase::GetTransitionDeroverShopStreetInfo(DeroverShopTemporaryStreetInfo::TermCheckDelegate isInTerm)
{
    // The gate and area are read now and passed on by value, so a change of room during the load
    // does not alter the search.
    return FindStoreAsync(Ref(this), roomData.GateId, roomData.AreaId, isInTerm);
}

void ParkHandlerBase::NpcItemShow()
{
    // One list serves for both searches here, and ShowTanakaName fetches its own. The plates load
    // on their own, and none waits for another.
    const auto objects = GetIslandObjects();
    if (const auto creature = FindFixedObject(objects, {"8548-1-009-P"}))
        ShowNamePlate(creature, Localize("ミザーラ"), 0).Forget();
    // Either id will do; if the room has both objects, the first one in its list gets the plate.
    if (const auto host = FindFixedObject(objects, {"8548-1-010-P", "8576-1-006-P"}))
        ShowNamePlate(host, Localize("シャンカラ"), 0).Forget();
    ShowTanakaName();
}

void ParkHandlerBase::ShowTanakaName()
{
    const auto objects = GetIslandObjects();
    // The open and the closed stall are looked for separately, so a room with both shows two
    // plates. Just the open one is raised.
    if (const auto open = FindFixedObject(objects, {"4003-1-001-P", "8571-1-001-P"}))
        ShowNamePlate(open, Localize("販売員タナカ"), OpenStoreNameRaise).Forget();
    if (const auto closed = FindFixedObject(objects, {"4003-1-002-P", "8571-1-002-P"}))
        ShowNamePlate(closed, Localize("販売員タナカ"), 0).Forget();
}

bool ParkHandlerBase::IsVoxArea(const std::string& areaId) const
{
    // An area counts as a member area when the master data has an entry for it.
    return static_cast<bool>(ChatMaster().ParkVoxMap().GetVoxAreaInfo(areaId));
}

bool ParkHandlerBase::IsVoxHotelArea(const std::string& areaId)
{
    return areaId == ParkDefines::ParkHotelLobbyAreaId;
}

void ParkHandlerBase::HotelCheckOutIfNeeded(bool showPopupLater)
{
    HotelCheckOutIfNeededAsync(showPopupLater).Forget();
}

// Ends the hotel stay of a user who is no longer a member. Each step that fails ends the flow
// quietly, so the popup or its reminder comes just after a check-out that succeeded.
Task<> ParkHandlerBase::HotelCheckOutIfNeededAsync(bool showPopupLater)
{
    // Only a stay of a membership that has ended is checked out here.
    if (UserModel().Account().IsVoxMember().Value() || !parkVoxHotelServiceHandler)
        co_return;
    // A reference of its own keeps the hotel handler alive through the waits below, even if the
    // room lets go of it.
    const Ref<ParkVoxHotelServiceHandler> hotel = parkVoxHotelServiceHandler;
    // The detail is read after the load has succeeded, which the order of the two conditions
    // ensures. A user who is not checked in needs nothing.
    if (!co_await hotel->LoadHotelDetail() || !hotel->GetHotelDetail()->CheckedIn)
        co_return;
    if (!co_await hotel->GetHotelDetail()->CheckOut())
        co_return;
    if (showPopupLater) {
        // The flag is stored on the device, and ShowHotelCheckOutIfNeeded shows the popup later.
        LocalData().SetValue(LocalSaveKey::ShowParkHotelCheckedOut, true);
        co_return;
    }
    co_await ParkVoxHotelCheckOutExpiredPopupLayer::Open(Ref<ILayerHandler>(&LayerHandler()),
                                                         Ref<ISoundHandler>(&GetSoundHandler()), {});
}

void ParkHandlerBase::ShowHotelCheckOutIfNeeded()
{
    if (LocalData().GetValue<bool>(LocalSaveKey::ShowParkHotelCheckedOut, false))
        ShowHotelCheckOutIfNeededAsync().Forget();
}

Task<> ParkHandlerBase::ShowHotelCheckOutIfNeededAsync()
{
    // The flag is cleared before the popup is awaited, so a second call while it opens does not
    // show it twice.
    LocalData().SetValue(LocalSaveKey::ShowParkHotelCheckedOut, false);
    co_await ParkVoxHotelCheckOutExpiredPopupLayer::Open(Ref<ILayerHandler>(&LayerHandler()),
                                                         Ref<ISoundHandler>(&GetSoundHandler()), {});
}

// Shows the hotel's description once, in the entrance gate's area or the square before the hotel.
void ParkHandlerBase::ShowHotelDetailIfNeeded()
{
    if (roomData.AreaId != ParkDefines::ParkEntranceGateAreaId &&
        roomData.AreaId != ParkDefines::ParkHotelFrontSquareAreaId)
        return;
    // A start of 0 sets no limit, so the description may show at once; any other start must have
    // been reached.
    const std::int64_t opens = Master().Setting().VoxHotelSetting().start_at();
    if (LocalData().GetValue<bool>(LocalSaveKey::ShowedVoxHotelDescription, false) ||
        (opens != 0 && TimeUtility::GetCurrentUnixTimestampMillis() < opens) || !parkVoxHotelServiceHandler)
        return;
    // The flag is set after all the checks, the one for the handler included, so a visit on which
    // nothing could be shown does not use up the single showing.
    LocalData().SetValue(LocalSaveKey::ShowedVoxHotelDescription, true);
    parkVoxHotelServiceHandler->OpenHotelDescription();
}

} // namespace Verant::Pomlet::Park
