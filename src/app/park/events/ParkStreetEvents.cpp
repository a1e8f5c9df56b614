#include "app/park/events/ParkStreetEvents.h"
#include "app/care/LotoBioRecordLayer.h"
#include "app/core/NotAvailable.h"
#include "app/core/TemporaryData.h"
#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/layer/SubLayerType.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/core/scene/SchemeLink.h"
#include "app/core/skin/PomletSkinDefine.h"
#include "app/creatures/IslandCreatureController.h"
#include "app/derovershop/DeroverShopPages.h"
#include "app/field/PotObject.h"
#include "app/field/overhead/VizirivOverhead.h"
#include "app/localization/LocalizeManager.h"
#include "app/luckyjumbo/LuckyJumboDefine.h"
#include "app/master/MasterHandler.h"
#include "app/master/chat/ChatMasterHandler.h"
#include "app/master/schedules/SeasonalMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/network/INetworkHandler.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/ParkUtils.h"
#include "app/profile/LotoMiniProfileLayer.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "app/street/ParkStreetInfo.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/seasonal/SeasonalCommand.h"
#include "engine/async/Wait.h"
#include "engine/reactive/Streams.h"
#include "engine/scene/Node.h"
#include "gacha/luckybag.client.h"
#include "luckyjumbo/luckyjumbo.client.h"

#include <initializer_list>

namespace Verant::Pomlet::Park {

namespace {

/// A salesclerk's name plate fades this long after it appeared.
constexpr double NamePlateSeconds = 4;
/// The plate over the salesclerk of an open store stands this much higher, over the stall's roof.
constexpr float OpenStoreNameRaise = 2;
/// The plate's size in the world, whatever the scale of the object it hangs from, and how much its name is enlarged to
/// read as large as a player's.
constexpr float NamePlateWorldScale = 0.01f;
constexpr float NamePlateEnlargement = 2.4f;
/// How far over the top of its touch area the plate of a character without a "bone" hangs.
constexpr float NamePlateClearance = 0.6f;
/// The lottery's own colours on its closed notice.
constexpr std::string_view LuckyJumboButtonColor = "#D9485F";
constexpr std::string_view LuckyJumboTextColor = "#FFFFFF";

/// The stalls' areas are matched as parts of the room's: an empty one is part of every room's.
bool Contains(const std::string& areaId, const std::string& part)
{
    return areaId.find(part) != std::string::npos;
}

std::int64_t Now()
{
    return TimeUtility::GetCurrentUnixTimestampMillis();
}

/// The first fixed object of the room with one of the item ids.
Ref<PotObject> FindFixedObject(const std::vector<Ref<PotObject>>& objects, std::initializer_list<std::string_view> ids)
{
    for (const Ref<PotObject>& object : objects)
        if (object && std::ranges::find(ids, object->ItemId()) != ids.end())
            return object;
    return nullptr;
}

/// Where a character's name plate hangs, in its object's space: at its "bone", or over the top of its touch area for
/// one that has none.
Vec3 NamePlatePlace(PotObject& object)
{
    Node& holder = object.GetNode();
    if (const Ref<Node> bone = holder.Find("bone"))
        return bone->LocalPosition();
    const auto [centre, size] = object.GetRectBounds();
    if (size.x <= 0 || size.y <= 0)
        return {};
    return holder.WorldToLocal({centre.x, centre.y + size.y / 2 + NamePlateClearance, centre.z});
}

/// A name plate over a character of the street, which fades away after a while.
Task<> ShowNamePlate(Ref<PotObject> object, std::string text, float raise)
{
    const Ref<VizirivOverhead> prototype = co_await IslandCreatureController::LoadOverheadTemplateAsync();
    if (!prototype || !object || object->IsDestroyed())
        co_return;
    Node& holder = object->GetNode();
    const Ref<VizirivOverhead> plate = Engine::Instantiate(prototype, Ref<Node>(&holder));
    Vec3 position = NamePlatePlace(*object);
    position.y += raise;
    plate->GetNode().SetLocalPosition(position);
    plate->Initialize(text, 0, 1, false, false, 1.0f);
    if (const float parentScale = holder.WorldScale().x; parentScale > 0)
        plate->GetNode().SetLocalScale(Vec3(NamePlateWorldScale / parentScale));
    // The name reads as large as a player's, and its middle is where it hangs: the template's own lift is a
    // creature's, which would leave it far over the character's head.
    for (const Ref<Node>& point : plate->GetNode().Children()) {
        point->SetLocalScale(point->LocalScale() * NamePlateEnlargement);
        point->SetLocalPosition({point->LocalPosition().x, 0, point->LocalPosition().z});
    }
    // Over the whole island, as the players' plates are: in its character's order it lay under the ground.
    plate->SetSortOrder();
    // The plate goes with its object when the room goes first.
    const Weak<VizirivOverhead> shown = plate;
    co_await Delay(NamePlateSeconds);
    if (const Ref<VizirivOverhead> fading = shown.Lock())
        fading->FadeOutName({fading.Get(), [shown] {
                                 if (const Ref<VizirivOverhead> faded = shown.Lock())
                                     faded->GetNode().Destroy();
                             }});
}

/// Loads an event's scene, or says that the feature is not in the game yet.
void LoadEventScene(ISceneHandler& scenes, SceneType scene, std::string_view feature)
{
    if (!SchemeLink::IsSceneAvailable(scene)) {
        NotAvailable(feature);
        return;
    }
    scenes.LoadScene(scene);
}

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

/// The room's store that the look-up found, or none, having said that it has closed when the schedule told so. A
/// schedule that failed to come has had its error told, and the store is not called closed.
Task<std::optional<DeroverShopTemporaryStreetInfo>> StoreOrClosedNotice(Ref<ParkHandlerBase> room,
                                                                        Task<StreetStoreLookup> finding)
{
    StreetStoreLookup lookup = co_await std::move(finding);
    if (lookup.isAnswered && !lookup.store)
        co_await OpenDeroverShopClosedNotice(Ref<ILayerHandler>(&room->GetLayerHandler()));
    co_return std::move(lookup.store);
}

/// Opens the room's open street store, or says that it has closed.
Task<> OpenDeroverShopAsync(Ref<ParkHandlerBase> room, Task<StreetStoreLookup> finding)
{
    const auto store = co_await StoreOrClosedNotice(room, std::move(finding));
    if (!store)
        co_return;
    KeepTappedStore(room->GetTemporaryData(), *store);
    room->GetSceneHandler().LoadScene(SceneType::DeroverShopScene);
}

Task<> OpenDeroverShopReadyAsync(Ref<ParkHandlerBase> room, Task<StreetStoreLookup> finding)
{
    const auto store = co_await StoreOrClosedNotice(room, std::move(finding));
    if (store)
        co_await OpenDeroverShopReadyNotice(Ref<ILayerHandler>(&room->GetLayerHandler()), store->startAt);
}

/// The room's street store that passes the test now, from a fresh schedule.
Task<StreetStoreLookup> FindStoreAsync(Ref<ParkHandlerBase> room,
                                       DeroverShopTemporaryStreetInfo::TermCheckDelegate isInTerm)
{
    co_return co_await LookUpStreetStore(
        Ref<INetworkHandler>(&room->GetNetworkHandler()), Ref<Verant::Pomlet::TemporaryData>(&room->GetTemporaryData()),
        room->CurrentRoomData().GateId, room->CurrentRoomData().AreaId, std::move(isInTerm));
}

} // namespace

ParkStreetEvents::ParkStreetEvents(ParkHandlerBase& room) : room(&room)
{
    BindServices(room.AppHandlers());
}

ParkStreetEvents::~ParkStreetEvents() = default;

Task<> ParkStreetEvents::ReloadOnEntry()
{
    if (!co_await ReloadForLuckyBag())
        co_await ReloadForLuckyJumbo();
}

Task<> ParkStreetEvents::TimeAreaChanges()
{
    co_await TimeLuckyBag();
    co_await TimeLuckyJumbo();
    co_await TimeDeroverShops();
}

void ParkStreetEvents::NotifyAt(std::int64_t milliseconds)
{
    timers.Add(Streams::Timer(static_cast<double>(milliseconds) / 1000).Subscribe(this, [this](Unit) {
        areaChanges.OnNext({});
    }));
}

Task<> ParkStreetEvents::TimeLuckyBag()
{
    const Ref<ParkHandlerBase> owner = room;
    if (!owner)
        co_return;
    std::optional<LuckyBagTemporaryStreetInfo> info;
    if (TemporaryData().ContainsKey(TemporaryKey::LuckyBagStreetInfo)) {
        info = TemporaryData().Find<LuckyBagTemporaryStreetInfo>(TemporaryKey::LuckyBagStreetInfo);
    } else {
        const auto result = co_await Network().AsyncUnaryCallTask(
            [](CallInvoker& invoker) { return ::luckybag::LuckyBagClient(invoker).GetStreetInfoRequest({}); });
        if (result.Error)
            co_return;
        info = LuckyBagTemporaryStreetInfo::From(*result.Result, Now());
        TemporaryData().Add(TemporaryKey::LuckyBagStreetInfo, *info);
    }
    // The stall's area is matched as part of the room's, so a stall with no area is timed everywhere.
    if (!info || !Contains(owner->CurrentRoomData().AreaId, info->areaId))
        co_return;
    if (const std::int64_t next = info->NextStateMilliseconds(Now()); next > 0)
        NotifyAt(next);
}

Task<> ParkStreetEvents::TimeLuckyJumbo()
{
    const Ref<ParkHandlerBase> owner = room;
    if (!owner)
        co_return;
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
    const std::string& areaId = owner->CurrentRoomData().AreaId;
    const bool atStand = !info->lottoAreaId.empty() && info->lottoAreaId == areaId;
    if (!atStand && areaId != info->infoParkAreaId)
        co_return;
    const bool isLottoPark = Contains(areaId, info->lottoAreaId);
    if (const std::int64_t next = info->NextStateMilliseconds(Now(), isLottoPark); next > 0)
        NotifyAt(next);
}

Task<> ParkStreetEvents::TimeDeroverShops()
{
    const Ref<ParkHandlerBase> owner = room;
    if (!owner)
        co_return;
    std::vector<DeroverShopTemporaryStreetInfo> stores;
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
    const std::int64_t now = Now();
    for (const DeroverShopTemporaryStreetInfo& store : stores) {
        if (store.areaId.empty() || store.areaId != owner->CurrentRoomData().AreaId)
            continue;
        if (const std::int64_t next = store.NextStateMilliseconds(now); next >= 1)
            NotifyAt(next);
    }
}

Task<bool> ParkStreetEvents::ReloadForLuckyBag()
{
    const Ref<ParkHandlerBase> owner = room;
    auto info = TemporaryData().Find<LuckyBagTemporaryStreetInfo>(TemporaryKey::LuckyBagStreetInfo);
    // No schedule yet: the lottery's reload is not asked for either.
    if (!info || !owner)
        co_return true;
    if (!Contains(owner->CurrentRoomData().AreaId, info->areaId) || !info->CheckEnterMasterLoadTime(Now()))
        co_return false;
    ChatMaster().Clear();
    co_await ChatMaster().ReloadAllAsync();
    info->masterLoadTime = Now();
    TemporaryData().Remove(TemporaryKey::LuckyBagStreetInfo);
    TemporaryData().Add(TemporaryKey::LuckyBagStreetInfo, *info);
    co_return true;
}

Task<bool> ParkStreetEvents::ReloadForLuckyJumbo()
{
    const Ref<ParkHandlerBase> owner = room;
    auto info = TemporaryData().Find<LuckyJumboTemporaryStreetInfo>(TemporaryKey::LuckyJumboStreetInfo);
    if (!info || !owner)
        co_return true;
    if (owner->CurrentRoomData().AreaId != info->lottoAreaId || !info->CheckEnterMasterLoadTime(Now()))
        co_return false;
    ChatMaster().Clear();
    co_await ChatMaster().ReloadAllAsync();
    info->masterLoadTime = Now();
    TemporaryData().Remove(TemporaryKey::LuckyJumboStreetInfo);
    TemporaryData().Add(TemporaryKey::LuckyJumboStreetInfo, *info);
    co_return true;
}

bool ParkStreetEvents::TakeStallTap(PotObject& object)
{
    using ParkUtils::HasChild;
    if (HasChild(object, {"8511-1-001-P", "8533-1-001-P", "8542-1-001-P", "8557-1-001-P"})) {
        OpenLuckyBagReady();
        return true;
    }
    if (HasChild(object, {"8511-1-003-P", "8533-1-003-P", "8542-1-003-P", "8557-1-003-P"})) {
        OpenLuckyBag(true);
        return true;
    }
    if (HasChild(object, {"8548-1-001-P", "8548-1-003-P"})) {
        TryOpenLuckyJumbo();
        return true;
    }
    if (HasChild(object, {"4003-1-005-P", "8566-1-003-P"})) {
        if (const Ref<ParkHandlerBase> owner = room)
            owner->GetSoundHandler().PlaySystemSe(SeType::Tap);
        OpenDeroverShop();
        return true;
    }
    if (HasChild(object, {"4003-1-009-P"})) {
        if (const Ref<ParkHandlerBase> owner = room)
            owner->GetSoundHandler().PlaySystemSe(SeType::Tap);
        OpenDeroverShopReady();
        return true;
    }
    return false;
}

void ParkStreetEvents::OpenLuckyBag(bool isPopup)
{
    const auto info = TemporaryData().Find<LuckyBagTemporaryStreetInfo>(TemporaryKey::LuckyBagStreetInfo);
    if (!info)
        return;
    if (info->IsSelling(Now()))
        LoadEventScene(SceneHandler(), SceneType::LuckyBag, "lucky-bags");
    else if (isPopup)
        OpenLuckyBagClosed();
}

void ParkStreetEvents::OpenLuckyBagReady()
{
    const auto info = TemporaryData().Find<LuckyBagTemporaryStreetInfo>(TemporaryKey::LuckyBagStreetInfo);
    if (!info)
        return;
    if (Now() >= info->endAt) {
        OpenLuckyBagClosed();
        return;
    }
    if (!info->streetPopupText.empty())
        NoticeAsync(Ref<ILayerHandler>(&LayerHandler()), info->streetPopupText).Forget();
}

void ParkStreetEvents::OpenLuckyBagClosed()
{
    NoticeAsync(
        Ref<ILayerHandler>(&LayerHandler()),
        Localize("店じまいしました。\nまたストリートのどこかで\n気まぐれに出店するかもしれません。\n次回の出店を"
                 "お楽しみに。"))
        .Forget();
}

void ParkStreetEvents::TryOpenLuckyJumbo()
{
    const auto info = TemporaryData().Find<LuckyJumboTemporaryStreetInfo>(TemporaryKey::LuckyJumboStreetInfo);
    if (!info)
        return;
    if (info->IsOpen(Now()))
        LoadEventScene(SceneHandler(), SceneType::LuckyJumbo, "lotteries");
    else
        LuckyJumboClosedAsync(Ref<ILayerHandler>(&LayerHandler())).Forget();
}

void ParkStreetEvents::OpenDeroverShop()
{
    if (const Ref<ParkHandlerBase> owner = room)
        OpenDeroverShopAsync(owner, FindStoreAsync(owner, &DeroverShopTemporaryStreetInfo::IsOpen)).Forget();
}

void ParkStreetEvents::OpenDeroverShopReady()
{
    if (const Ref<ParkHandlerBase> owner = room)
        OpenDeroverShopReadyAsync(owner, FindStoreAsync(owner, &DeroverShopTemporaryStreetInfo::IsReady)).Forget();
}

void ParkStreetEvents::ShowKeeperNames()
{
    const Ref<ParkHandlerBase> owner = room;
    if (!owner)
        return;
    const auto objects = owner->GetIslandObjects();
    // The lottery's host and creature stand before its booth: their plates rather find a place beside it than lie over
    // its awning and its sign.
    if (const auto booth = FindFixedObject(objects, {"8548-1-001-P", "8548-1-003-P"}))
        VizirivOverhead::KeepClearOf(*booth, VizirivOverhead::Clearance::Rather,
                                     [shown = Weak<PotObject>(booth)]() -> std::optional<Rect> {
                                         const Ref<PotObject> stand = shown.Lock();
                                         if (!stand)
                                             return std::nullopt;
                                         const auto [centre, size] = stand->GetRectBounds();
                                         return Rect{centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
                                     });
    if (const auto creature = FindFixedObject(objects, {"8548-1-009-P"}))
        ShowNamePlate(creature, Localize("ミザーラ"), 0).Forget();
    if (const auto host = FindFixedObject(objects, {"8548-1-010-P", "8576-1-006-P"}))
        ShowNamePlate(host, Localize("シャンカラ"), 0).Forget();
    if (const auto open = FindFixedObject(objects, {"4003-1-001-P", "8571-1-001-P"}))
        ShowNamePlate(open, Localize("販売員タナカ"), OpenStoreNameRaise).Forget();
    if (const auto closed = FindFixedObject(objects, {"4003-1-002-P", "8571-1-002-P"}))
        ShowNamePlate(closed, Localize("販売員タナカ"), 0).Forget();
}

bool ParkStreetEvents::TakeKeeperTap(PotObject& object)
{
    using ParkUtils::HasChild;
    if (HasChild(object, {"8548-1-009-P"})) {
        OpenLotoBioRecord().Forget();
        return true;
    }
    for (const char* host : {"8548-1-010-P", "8576-1-006-P"})
        if (HasChild(object, {host})) {
            OpenLotoMiniProfile(LuckyJumboDefine::SeasonOfItem(host)).Forget();
            return true;
        }
    if (HasChild(object, {"4003-1-001-P", "4003-1-002-P", "8571-1-001-P", "8571-1-002-P"})) {
        OpenDeroverShopMiniProfile().Forget();
        return true;
    }
    return false;
}

const PomletSkinSetting* ParkStreetEvents::LotterySkin() const
{
    const Ref<ParkHandlerBase> owner = room;
    return owner ? ShownSkin(owner->Setup().skinDefine.Get(), LocalData()) : nullptr;
}

Task<> ParkStreetEvents::OpenLotoMiniProfile(LuckyJumboSeason season)
{
    const auto card = co_await LayerHandler().AddLayerAsync<LotoMiniProfileLayer>(LayerType::Middle,
                                                                                  SubLayerType::LotoMiniProfileLayer);
    card->Setup(season, LotterySkin());
}

Task<> ParkStreetEvents::OpenDeroverShopMiniProfile()
{
    // The street store's salesclerk has no profile on the server: the shop's own page stands for it.
    const auto page = co_await LayerHandler().AddLayerAsync<DeroverShopMiniProfileLayer>(
        LayerType::Middle, SubLayerType::DeroverShopMiniProfileLayer);
    page->ApplySeasonal(
        SeasonalCommandParser::Parse(Master().Seasonal().GetSeasonalSetting(DeroverShopPageLayer::SeasonalType).Get()));
}

Task<> ParkStreetEvents::OpenLotoBioRecord()
{
    const auto record =
        co_await LayerHandler().AddLayerAsync<LotoBioRecordLayer>(LayerType::Middle, SubLayerType::LotoBioRecordLayer);
    record->Setup(LotterySkin());
}

} // namespace Verant::Pomlet::Park
