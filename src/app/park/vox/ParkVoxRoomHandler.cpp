/*
 * Runs a club room from its loading on: it decides which parts of the entry to show, plays them,
 * and then explains the area on a first visit. Load gathers the facts, PlanEntry turns them into a
 * plan without changing the handler, and PlayEntryAnimation carries it out unawaited, so Load can
 * finish while the show still runs. mapData and areaData, set at the start of Load, feed the plan,
 * the titles and the header. Later taps on a room object or the map button lead to popup methods
 * that start a task and do not wait for it.
 */
#include "app/park/vox/ParkVoxRoomHandler.h"

#include "app/core/ExternalUrl.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/chat/ChatMasterHandler.h"
#include "app/master/chat/ParkIslandMasterRepository.h"
#include "app/master/chat/ParkVoxMapMasterRepository.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/park/drops/ParkDropItemData.h"
#include "app/park/drops/ParkStreetDrops.h"
#include "app/park/drops/ParkWisdomPotEffect.h"
#include "app/park/footer/ParkFooterLayerVox.h"
#include "app/park/header/ParkHeaderLayerBase.h"
#include "app/park/room/ParkRoomInterface.h"
#include "app/park/vox/ParkVoxAnimationLayer.h"
#include "app/park/vox/ParkVoxDescriptionPopupLayer.h"
#include "app/park/vox/ParkVoxMapFlow.h"
#include "app/park/vox/VoxDescriptionHolder.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/layer/ApplicationService.h"
#include "app/ui/web/WebViewLayer.h"
#include "chatgen1/roadmap/roadmap.pb.h"
#include "engine/async/Wait.h"
#include "engine/core/DateTime.h"
#include "master/item_master.pb.h"
#include "street/streetdropitem.pb.h"

#include <algorithm>
#include <memory>

namespace Verant::Pomlet::Park {

namespace {

/// The pictures a movie strip holds.
constexpr int MovieImageCount = 3;
// Two strips of MovieImageCount pictures, day and then night; a shorter list cannot be split by
// the hour.
constexpr std::size_t DayAndNightUrlCount = 6;
constexpr int DayStartHour = 6;
constexpr int DayEndHour = 17;

bool Contains(const google::protobuf::RepeatedPtrField<std::string>& list, const std::string& value)
{
    return std::ranges::find(list, value) != list.end();
}

} // namespace

ParkVoxRoomHandler::ParkVoxRoomHandler(IAppHandlers& appHandlers, ParkRoomSetup setup, bool fromVoxMap,
                                       Ref<const VoxDescriptionHolder> voxDescriptionHolder)
    : ParkHandlerBase(appHandlers, std::move(setup)),
      fromVoxMap(fromVoxMap),
      voxDescriptionHolder(std::move(voxDescriptionHolder))
{}

ParkVoxRoomHandler::~ParkVoxRoomHandler() = default;

std::string ParkVoxRoomHandler::OwnAreaId() const
{
    const RoomData& room = CurrentRoomData();
    return room.AreaId.empty() ? room.GateId : room.AreaId;
}

Task<> ParkVoxRoomHandler::Load(RoomData room, RoomData prev, std::optional<std::string> joinUpFriendMycode)
{
    // The gate id stands in for a missing area id in the master lookups: a room with no AreaId and
    // the GateId "g1" is looked up as "g1". The visited list is matched against ownAreaId, which
    // has no such fallback. All three ids are taken before the rooms are moved away below.
    const std::string areaId = room.AreaId.empty() ? room.GateId : room.AreaId;
    const std::string prevAreaId = prev.AreaId.empty() ? prev.GateId : prev.AreaId;
    const std::string ownAreaId = room.AreaId;
    const ParkVoxMapMasterRepository& club = ChatMaster().ParkVoxMap();
    // Both rows are set before the base load is awaited, so an override that reads them, as
    // CreateParkHeader does, finds this room's rows if it is called during that load.
    mapData = club.GetVoxMapInfo(areaId);
    areaData = club.GetVoxAreaInfo(areaId);
    co_await ParkHandlerBase::Load(std::move(room), std::move(prev), std::move(joinUpFriendMycode));

    // The list is read before AddVisitedId below puts this area on it. In the other order every
    // area would count as visited, and neither the movie nor the first explanation would ever be
    // planned.
    const std::vector<std::string> visited = ParkVoxMapFlow::ReadVisitedIds(GetLocalData());
    lastPlan = PlanEntry({
        .mapData = mapData,
        .areaData = areaData,
        .prevAreaData = prevAreaId.empty() ? nullptr : club.GetVoxAreaInfo(prevAreaId),
        .areaId = ownAreaId,
        .fromVoxMap = fromVoxMap,
        .sameAsBeforeRoom = CheckSameAsBeforeRoom(),
        .visited = std::ranges::find(visited, ownAreaId) != visited.end(),
    });
    bool movieReady = false;
    // The room waits here for the pictures, at most MovieImageWaitSeconds, and only when the plan
    // asks for a movie. The animation itself is not awaited; it gets its own copy of the plan.
    if (lastPlan.showMovie)
        movieReady = co_await LoadAnimationLayer();
    PlayEntryAnimation(lastPlan, movieReady).Forget();
    ParkVoxMapFlow::AddVisitedId(GetLocalData(), ownAreaId);
}

ParkVoxRoomHandler::EntryPlan ParkVoxRoomHandler::PlanEntry(const EntryFacts& facts)
{
    EntryPlan plan;
    // A missing previous row means that the player comes from outside the club, or that no
    // previous room is known. The hotel's areas never play the club's entry.
    plan.showEntry = !facts.prevAreaData && !IsVoxHotelArea(facts.areaId) && !facts.sameAsBeforeRoom;
    const std::string floor = facts.areaData ? facts.areaData->floor() : std::string();
    // Walking between rooms of one floor stays quiet: from an area on "2F" to another on "2F" that
    // has no map entry, the name is left out. Coming by the map, or to a place with its own entry,
    // goes to the other branch, where the name normally shows.
    if (!facts.fromVoxMap && !facts.mapData && facts.prevAreaData && facts.prevAreaData->floor() == floor) {
        plan.showAreaName = false;
    } else {
        plan.showAreaName = !facts.sameAsBeforeRoom;
        // Back at a place from one of its own inner rooms.
        if (plan.showAreaName && facts.mapData && facts.prevAreaData && !facts.fromVoxMap &&
            Contains(facts.mapData->ar_id_list(), facts.prevAreaData->ar_id()))
            plan.showAreaName = false;
    }
    // Only the movie id is checked here. Whether its kind is known and it has enough pictures is
    // settled in LoadAnimationLayer, so a planned movie may still not play.
    plan.showMovie = facts.mapData && !facts.mapData->map_position_info().movie_id().empty() && !facts.visited;
    plan.showDescription = !facts.visited;
    return plan;
}

std::vector<std::string> ParkVoxRoomHandler::GetTimeFilteredUrls(const std::vector<std::string>& urls, int hour)
{
    // With fewer than six pictures there is no night strip, and the whole list is used at any
    // hour.
    if (urls.size() < DayAndNightUrlCount)
        return urls;
    // Both ends belong to the day: at 17:59 the hour is 17 and pictures 0 to 2 are taken, while at
    // 18 or at 5 it is pictures 3 to 5. Anything after the sixth is ignored.
    const bool day = hour >= DayStartHour && hour <= DayEndHour;
    const auto first = urls.begin() + (day ? 0 : MovieImageCount);
    return {first, first + MovieImageCount};
}

bool ParkVoxRoomHandler::IsScrollMovie(const ::roadmap::VoxMapInfo* map)
{
    // Scrolling and still movies differ by id, so at most one of the two checks holds. Each also
    // needs at least three pictures, the number LoadAnimationLayer waits for; a null map gives
    // false.
    return map && map->map_position_info().movie_id() == "1" && map->map_position_info().movie_urls_size() > 2;
}

bool ParkVoxRoomHandler::IsNonScrollMovie(const ::roadmap::VoxMapInfo* map)
{
    return map && map->map_position_info().movie_id() == "2" && map->map_position_info().movie_urls_size() > 2;
}

Task<bool> ParkVoxRoomHandler::LoadAnimationLayer()
{
    const bool scroll = IsScrollMovie(mapData.Get());
    if (!scroll && !IsNonScrollMovie(mapData.Get()))
        co_return false;
    const auto layer = co_await LayerHandler().AddLayerAsync<ParkVoxAnimationLayer>(
        LayerType::Front, SubLayerType::ParkVoxAnimationLayer);
    if (!layer)
        co_return false;
    const auto& movie = mapData->map_position_info().movie_urls();
    const std::vector<std::string> urls =
        GetTimeFilteredUrls({movie.begin(), movie.end()}, DateTime::LocalNow().Hour());
    // The counters are shared with the callbacks, because a picture may still report after the
    // wait has timed out and this coroutine has ended.
    const auto loaded = std::make_shared<int>(0);
    const auto failed = std::make_shared<int>(0);
    const Callback<> onLoaded(this, [loaded] { ++*loaded; });
    const Callback<> onFailed(this, [failed] { ++*failed; });
    if (scroll)
        layer->SetScrollImages(urls, LayerHandler().CanvasResolution(), onLoaded, onFailed);
    else
        layer->SetNonScrollImages(urls, LayerHandler().CanvasResolution(), onLoaded, onFailed);
    // A picture that does not come must not hold the room: once it says so, or after a while, the room goes on
    // without the movie.
    co_await WhenAny(WaitUntil(this, [loaded, failed] { return *loaded >= MovieImageCount || *failed > 0; }),
                     Delay(MovieImageWaitSeconds, Lifetime()));
    // The count decides, not the way the wait ended: two pictures loaded and one failed ends the
    // wait early and gives false, as does a timeout with fewer than three.
    co_return *loaded >= MovieImageCount;
}

Task<> ParkVoxRoomHandler::PlayEntryAnimation(EntryPlan plan, bool movieReady)
{
    const auto layer = co_await LayerHandler().AddLayerAsync<ParkVoxAnimationLayer>(
        LayerType::Front, SubLayerType::ParkVoxAnimationLayer);
    if (!layer)
        co_return;
    // The pictures must have come as well as been planned, so a slow or failed download drops the
    // movie and leaves the rest of the entry as it was.
    const bool showMovieScroll = plan.showMovie && movieReady && IsScrollMovie(mapData.Get());
    const bool showMovieNonScroll = plan.showMovie && movieReady && IsNonScrollMovie(mapData.Get());
    // A room without a map entry counts as part of the castle, and so does a place whose item id
    // starts with "1".
    const bool castle = !mapData || mapData->map_position_info().item_id().starts_with("1");
    const std::string roomName =
        areaData ? Localize("{0} {1}", areaData->floor(), areaData->name()) : CurrentRoomData().Name;
    layer->SetName(castle ? Localize("V.O.X.キャッスル") : Localize("DARED IVEV UZIV"), roomName,
                   areaData ? areaData->sub_name() : std::string());
    co_await layer->PlayAnimations(plan.showEntry, showMovieScroll, showMovieNonScroll, plan.showAreaName, {});
    // Set only after the whole show has played, and before the strain check and the explanation,
    // which would otherwise come up over the animation.
    entryFinished = true;
    // The base's own check waits outside the club; here it follows the entry at once.
    CheckStrain(0);
    if (plan.showDescription)
        OpenDescriptionLayer();
}

void ParkVoxRoomHandler::OpenDescriptionLayer()
{
    OpenDescriptionLayerAsync().Forget();
}

Task<> ParkVoxRoomHandler::OpenDescriptionLayerAsync()
{
    using ParkDefines::VoxAreaType;
    // The area the player stands in picks the explanation, both on a first visit and after a tap.
    // Without a table, or for an area that is not in it, the type is None and nothing opens.
    const VoxAreaType type =
        voxDescriptionHolder ? voxDescriptionHolder->Get(CurrentRoomData().AreaId) : VoxAreaType::None;
    switch (type) {
    case VoxAreaType::Entrance:
        co_await OpenDescriptionPopup(SubLayerType::ParkVoxDescriptionPopupLayer, ExternalUrlPage::VoxCastleHelp);
        break;
    case VoxAreaType::ItemShop:
        co_await OpenDescriptionPopup(SubLayerType::ParkVoxShopDescriptionPopupLayer, ExternalUrlPage::VoxShopHelp);
        break;
    case VoxAreaType::Garden:
        co_await ShowVoxGardenPopup();
        break;
    case VoxAreaType::Color:
        co_await OpenDescriptionPopup(SubLayerType::ParkVoxColorDescriptionPopupLayer, ExternalUrlPage::VoxColorHelp);
        break;
    case VoxAreaType::Wisdom:
        co_await OpenDescriptionPopup(SubLayerType::ParkVoxWisdomDescriptionPopupLayer, ExternalUrlPage::VoxWisdomHelp);
        break;
    case VoxAreaType::None:
        break;
    }
}

Task<> ParkVoxRoomHandler::OpenDescriptionPopup(SubLayerType type, ExternalUrlPage help)
{
    // The same popup class serves several explanations; the layer type and the help page are what
    // tell them apart. The page is captured by value, since this coroutine is over by the time the
    // help button is tapped.
    const auto popup = co_await LayerHandler().AddLayerAsync<ParkVoxDescriptionPopupLayer>(LayerType::Middle, type);
    if (popup)
        popup->onHelp = {this, [this, help] { OpenHelpPopup(help); }};
}

Task<> ParkVoxRoomHandler::ShowVoxGardenPopup()
{
    // Several drops can give the same reward, so each item id is collected once before the item
    // master is asked. Without street drops the list stays empty, and the popup still opens, with
    // no foods in it.
    std::vector<std::string> ids;
    if (const Ref<ParkStreetDrops>& drops = StreetDrops())
        for (const auto& drop :
             drops->Data()->GetAreaDropItemInfos(CurrentRoomData().AreaId, CurrentRoomData().GateId, true))
            for (const ::street::StreetDropItemReward& reward : drop->reward_list())
                if (std::ranges::find(ids, reward.reward().item_id()) == ids.end())
                    ids.push_back(reward.reward().item_id());
    std::vector<Ref<const ::master::ClientItemMst>> foods;
    // Ids without a master row are passed over, as are rewards that are not food.
    for (const std::string& id : ids)
        if (const auto row = Master().Item().GetOrDefault(id); row && row->category() == ::item_enum::food)
            foods.push_back(row);
    // Sorting by id keeps the order of the foods independent of the order in which the drops are
    // listed.
    std::ranges::stable_sort(foods, {}, [](const auto& row) { return row->id(); });
    const auto popup = co_await LayerHandler().AddLayerAsync<ParkVoxGardenPopupLayer>(
        LayerType::Middle, SubLayerType::ParkVoxGardenPopupLayer);
    if (popup)
        popup->Setup({this, [this] { OpenHelpPopup(ExternalUrlPage::VoxGardenHelp); }}, foods);
}

void ParkVoxRoomHandler::OpenHelpPopup()
{
    OpenHelpPopup(ExternalUrlPage::VoxMapHelp);
}

void ParkVoxRoomHandler::OpenHelpPopup(ExternalUrlPage urlPage)
{
    OpenHelpPopupAsync(urlPage).Forget();
}

Task<> ParkVoxRoomHandler::OpenHelpPopupAsync(ExternalUrlPage urlPage)
{
    const auto page =
        co_await LayerHandler().AddLayerAsync<WebViewPopup>(LayerType::Middle, SubLayerType::WebViewPopup);
    if (page)
        co_await page->Setup(urlPage, false, {}, {});
}

void ParkVoxRoomHandler::OpenMapPopup()
{
    // In a hotel area the flow is asked for the hotel's drawing of the map. A place chosen there
    // comes back through OpenMoveConfirmPopup, so nobody is moved without being asked.
    const bool lobby = IsVoxHotelArea(CurrentRoomData().AreaId);
    ParkVoxMapFlow::OpenMapPopup(Ref<ParkHandlerBase>(this),
                                 {.hotelMap = lobby, .currentAreaId = CurrentRoomData().AreaId},
                                 {this, [this] { OpenHelpPopup(); }},
                                 {this, [this](std::string areaId) { OpenMoveConfirmPopup(std::move(areaId)); }})
        .Forget();
}

void ParkVoxRoomHandler::OpenMoveConfirmPopup(std::string areaId)
{
    const bool lobby = IsVoxHotelArea(CurrentRoomData().AreaId);
    ParkVoxMapFlow::OpenMoveConfirmPopup(Ref<ParkHandlerBase>(this), std::move(areaId),
                                         {.gateId = CurrentRoomData().GateId,
                                          .expiredAreaId = std::string(lobby ? ParkDefines::ParkHotelFrontSquareAreaId
                                                                             : ParkDefines::ParkEntranceGateAreaId),
                                          .currentAreaId = CurrentRoomData().AreaId})
        .Forget();
}

bool ParkVoxRoomHandler::OnIslandObjectTapped(PotObject& object)
{
    // An entry matches when the tapped object's node finds its tap id; entries with an empty id
    // are for areas without such an object and are skipped. The match only says that the tap asks
    // for an explanation, and the current area decides which one. Other taps go to the base
    // handler.
    if (voxDescriptionHolder)
        for (const VoxDescriptionHolder::Item& entry : voxDescriptionHolder->List())
            if (!entry.TapObjectId().empty() && object.GetNode().Find(entry.TapObjectId())) {
                OpenDescriptionLayer();
                return true;
            }
    return ParkHandlerBase::OnIslandObjectTapped(object);
}

Task<Ref<ParkHeaderLayerBase>> ParkVoxRoomHandler::CreateParkHeader(bool enableTreasureHunt)
{
    const auto top =
        co_await LayerHandler().AddLayerAsync<ParkHeaderLayerVox>(LayerType::Back, SubLayerType::ParkHeaderVox);
    top->Setup({this, [this] { OpenGoHomePopup(); }}, {this, [this] { OpenTreasureHuntLayer(); }}, enableTreasureHunt,
               Weak<IGetParkHandlers>(this));
    top->SetupHeader({this, [this] { OpenMapPopup(); }}, CurrentRoomData().Name,
                     areaData ? areaData->sub_name() : std::string());
    co_return top;
}

Task<Ref<ParkFooterLayerBase>>
ParkVoxRoomHandler::CreateParkFooter(std::vector<Ref<const ::master::MstZodovodiSpell>> spells,
                                     std::vector<Ref<const ::system_::MessageTemplate>> templates, bool)
{
    const auto footer =
        co_await LayerHandler().AddLayerAsync<ParkFooterLayerVox>(LayerType::Back, SubLayerType::ParkFooterVox);
    footer->Setup(Interface().FooterSetup(std::move(spells), std::move(templates)));
    // The first equipped item that has a colour id gives the footer its colour, and later ones are
    // not looked at. Without an island row or a coloured item, SetColor is not called.
    if (const auto island = ChatMaster().ParkIsland().Get(CurrentRoomData().IslandId)) {
        const auto& items = island->equip_items();
        const auto coloured = std::ranges::find_if(items, [](const auto& item) { return !item.color_id().empty(); });
        if (coloured != items.end())
            footer->SetColor(coloured->color_id());
    }
    co_return footer;
}

void ParkVoxRoomHandler::OnPlayerJumpIn()
{
    // The door sound belongs to the hotel's areas; in the club's other rooms this adds no sound.
    if (IsVoxHotelArea(CurrentRoomData().AreaId))
        GetSoundHandler().PlaySystemSe(SeType::HotelDoor);
}

void ParkVoxRoomHandler::DressWisdomPot(ParkWisdomPotEffect& pot) const
{
    pot.SetVoxIcon();
}

} // namespace Verant::Pomlet::Park
