// Loading a room: its screen width and camera limits, its equipment and music, the players already seated in it, its
// chat room and its timers, the clock of the equipment among them. The feature handlers it makes are `.Handlers`'.

#include "app/park/ParkHandlerBase.h"
#include "app/park/hotel/ParkVoxHotelServiceHandler.h"

#include "app/airlottery/AirLotteryHandler.h"
#include "app/assets/AssetHandler.h"
#include "app/assets/RawImageLoader.h"
#include "app/board/BbsHandler.h"
#include "app/board/BoardLinks.h"
#include "app/board/attach/ItemAttachHandler.h"
#include "app/care/CareHandler.h"
#include "app/care/feedshop/FeedShopHandler.h"
#include "app/core/LocalSaveKey.h"
#include "app/core/NotAvailable.h"
#include "app/core/TemporaryData.h"
#include "app/core/TimeUtility.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/creatures/IslandDefine.h"
#include "app/creatures/mysteryfeed/MysteryFeedHandler.h"
#include "app/dressup/pomlet/PomletEquipmentHandler.h"
#include "app/field/CellMap.h"
#include "app/field/PotCameraHandler.h"
#include "app/field/PotObject.h"
#include "app/field/PotObjectSelectionHandler.h"
#include "app/friend/FriendHandler.h"
#include "app/island/IslandMusic.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/MasterHandler.h"
#include "app/master/chat/ChatMasterHandler.h"
#include "app/master/chat/ParkIslandMasterRepository.h"
#include "app/master/chat/ParkMapMasterRepository.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/outfit/FashionProtoExteinsion.h"
#include "app/model/outfit/IUserPotModel.h"
#include "app/network/ChatNetworkHandler.h"
#include "app/network/ChatProtoConvertExtension.h"
#include "app/network/GrpcClientException.h"
#include "app/network/INetworkHandler.h"
#include "app/network/upload/AwsFileUploader.h"
#include "app/park/ParkLayouter.h"
#include "app/park/chat/ChatRoomHandler.h"
#include "app/park/drops/ParkDropItemData.h"
#include "app/park/drops/ParkStreetDrops.h"
#include "app/park/events/ParkStreetEvents.h"
#include "app/park/footer/ParkFooterLayerBase.h"
#include "app/park/log/ParkChatLogHandler.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/room/ParkCreatureCarry.h"
#include "app/park/room/ParkRoomDolls.h"
#include "app/park/room/ParkRoomEquipment.h"
#include "app/park/room/ParkRoomGestures.h"
#include "app/park/room/ParkRoomInterface.h"
#include "app/park/room/ParkRoomLooks.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "app/park/room/ParkRoomPopups.h"
#include "app/park/room/ParkRoomRecords.h"
#include "app/park/social/ParkJoinUpHandler.h"
#include "app/park/treasure/ParkTreasureHunt.h"
#include "app/park/treasure/TreasureHuntData.h"
#include "app/park/zodovodi/ParkAreaStateObjectHandler.h"
#include "app/park/zodovodi/ZodOvodiActionHandler.h"
#include "app/photo/park/ParkPhotoHandler.h"
#include "app/present/PresentHandler.h"
#include "app/profile/ProfileHandler.h"
#include "app/recipe/aroma/GenerateAromaHandler.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundGroup.h"
#include "app/trade/TradeHandler.h"
#include "app/ui/OthersText.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/visitor/VisitHandler.h"
#include "app/wishlist/WishlistHandler.h"
#include "chatgen1/roadmap/roadmap.client.h"
#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"
#include "engine/reactive/Streams.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "fashion/fashion.pb.h"
#include "island/coordination.pb.h"

#include <set>

namespace Verant::Pomlet::Park {

namespace {

// Takes a room from its data to a running scene. Load clears the former room's subscriptions and
// nodes, makes the handlers and the layouter, and lets PrepareRoom download the assets, lay out
// the equipment, create the figures and join the chat; then come the UI, the timers, the entrances
// and the state kept by the server. The equipment is read from the master by island ID and
// filtered by time of day. The same helpers serve the later layout, which a timer starts when day
// or night turns and which stops after a wait if its room is no longer active.
constexpr std::string_view BgmPosition = "ISLAND_SOUND_BGM";
// Unlike the music, of which one item is taken, several items may stand at this position and are
// played together.
constexpr std::string_view EnvironmentPosition = "ISLAND_SOUND_ENVIRONMENT";
constexpr std::string_view HideUiPosition = "HIDE_UI";
// The lowest strain that counts as tired: 100 brings the notice, 99 does not.
constexpr int TiredStrain = 100;

using EquipItems = std::vector<Ref<const ::roadmap::IslandEquipItem>>;

// Gives the island's items in master order, or an empty list for an unknown island. No item is
// copied: each Ref points into the island's message and shares its holder, so the list does not
// depend on the local island variable, which ends with this method.
EquipItems EquipmentOf(const ChatMasterHandler& chatMaster, const std::string& islandId)
{
    EquipItems items;
    if (const auto island = chatMaster.ParkIsland().Get(islandId))
        for (const auto& item : island->equip_items())
            items.push_back(Ref<const ::roadmap::IslandEquipItem>(&item, island.Holder()));
    return items;
}

::chat_gen1_enum::ObjectType EquipmentTime()
{
    // The numbers 6 and 17 must be the same in all the GetDayOrNight calls of this code. If one
    // differed, CheckTimeOfDay could find the room laid out for the wrong time at every check and
    // lay it out again and again.
    return TimeUtility::GetDayOrNight(false, 6, 17);
}

// An item marked NONE belongs to both times. One marked NIGHT is shown when time is NIGHT and left
// out by day.
bool ShownAt(const ::roadmap::IslandEquipItem& item, ::chat_gen1_enum::ObjectType time)
{
    return item.object_type() == ::chat_gen1_enum::NONE || item.object_type() == time;
}

// Everything that is not NIGHT counts as day, so the result has two values whatever the enum
// holds.
ParkDefines::ObjectType ObjectTypeOf(::chat_gen1_enum::ObjectType time)
{
    return time == ::chat_gen1_enum::NIGHT ? ParkDefines::ObjectType::Night : ParkDefines::ObjectType::Day;
}

PotLayouter::Entries FixedItems(const EquipItems& items, ::chat_gen1_enum::ObjectType time)
{
    PotLayouter::Entries fixed;
    for (const auto& item : items)
        if (ShownAt(*item, time))
            fixed.push_back(ChatProtoConvertExtension::Convert(*item));
    return fixed;
}

// The first item whose position names a screen type decides, and later ones are not looked at.
// Case does not matter here, as the position is put in upper case first. The time of day is not
// considered, so the width stays the same when the equipment changes between day and night.
ParkDefines::ScreenType ScreenTypeOf(const EquipItems& items)
{
    for (const auto& item : items)
        if (const auto type = ParkDefines::ScreenTypeOf(ToUpper(item->position())))
            return *type;
    return ParkDefines::ScreenType::Normal;
}

} // namespace

// The order of the steps matters, as most of them use what an earlier one made. Two flags mark the
// progress: loadingCompleted is set when the room is laid out and its UI is up, loadFinished only
// after the entrances and the server's state.
Task<> ParkHandlerBase::Load(RoomData newRoomData, RoomData newPrevRoomData,
                             std::optional<std::string> newJoinUpFriendMycode)
{
    // Taken before the first wait, so it is the request count at the moment this load began.
    roomRequest = SceneHandler().RequestCount();
    roomData = std::move(newRoomData);
    prevRoomData = std::move(newPrevRoomData);
    joinUpFriendMycode = std::move(newJoinUpFriendMycode);
    loadingCompleted = false;
    // Ends the subscriptions and timers of the former load. It must come before anything is added
    // below, or the new room would lose its own.
    disposables.Clear();
    const EquipItems equipment = EquipmentOf(ChatMaster(), roomData.IslandId);
    // Sets contentRect, which SetupHandlers passes on to the area state handler, so it cannot wait
    // until after that call.
    ApplyScreenType(equipment);
    // What an earlier room left under the scene goes, but for the camera that the scene keeps there. The island's
    // pictures stand as far below the figures as on the home island, with the camera looking at them from their
    // holder, so that the ground drawn is the ground whose cells the figures walk on.
    Ref<Node> islandHolder;
    if (Node* scene = SceneTransform()) {
        // The camera may still hang under the former room's holder, which is about to be destroyed
        // along with its children. Moving it directly under the scene first saves it.
        if (MainCamera())
            MainCamera()->GetNode().SetParent(Ref<Node>(scene), Keep::Local);
        // Goes through a copy of the list, because destroying a child changes the scene's own list
        // during the loop.
        for (const Ref<Node>& child : std::vector(scene->Children()))
            if (child && (!MainCamera() || child.Get() != &MainCamera()->GetNode()))
                child->Destroy();
        islandHolder = Node::Create("IslandHolder", Ref<Node>(scene));
        islandHolder->SetLocalPosition({0, Pot::Define::IslandRootY, 0});
        // Keeping the local values lets the camera move down with the holder; keeping its world
        // position instead would undo the shift.
        if (MainCamera())
            MainCamera()->GetNode().SetParent(islandHolder, Keep::Local);
    }

    // From here on the camera handler exists, which the layouter below asks for its view size.
    co_await SetupHandlers();
    const auto safeArea = LayerHandler().SafeAreaSize();
    potLayouter = Make<ParkLayouter>(
        cameraHandler->ViewModeOrthographicSize(), islandHolder, Ref<Node>(&MainCamera()->GetNode()), GetAssetHandler(),
        ParkLayouter::Margins{safeArea.top, safeArea.bottom, safeArea.rigth, safeArea.left}, GetSoundHandler(), *potMap,
        CreatureScale());
    potLayouter->UnnecessaryTree = true;
    disposables.Add(potLayouter->UpdatePositionSubject.Subscribe(
        this, [this](const Ref<ICellObject>& object) { OnCellObjectPositionChanged(*object); }));
    // Each info is copied, has its next update time set to zero and is written back whole, so its
    // other fields stay as they were. Without a main creature there is nothing to stop.
    if (const Ref<PomletProperty> main = UserModel().Account().GetMainPomletProperty()) {
        // In the park the creature neither gets hungry nor smelly on the island's clock.
        ::pomlet::FeedInfo feed = main->FeedInfo();
        feed.set_next_update_time(0);
        main->SetFeedInfo(feed);
        ::pomlet::SmellInfo smell = main->SmellInfo();
        smell.set_next_update_time(0);
        main->SetSmellInfo(smell);
    }
    // The hunt and the drops each fetch their master data before the room is prepared, so both are
    // ready when the island and its players appear.
    treasureHunt = Make<ParkTreasureHunt>(*this, Make<TreasureHuntData>(Ref<INetworkHandler>(&Network())));
    co_await treasureHunt->Data()->UpdateMaster();
    streetDrops = Make<ParkStreetDrops>(*this, Make<ParkDropItemData>(Ref<INetworkHandler>(&Network())));
    co_await streetDrops->Data()->UpdateMaster();
    co_await ReloadAirLotteries();
    streetEvents = Make<ParkStreetEvents>(*this);
    co_await streetEvents->ReloadOnEntry();
    looks->ReadFixedColors();
    // PrepareRoom takes its own copy of the room data, so its loops stay valid over its waits even
    // if the member changes meanwhile.
    co_await PrepareRoom(roomData);
    // Comes after PrepareRoom, once the island that the drops lie on has been laid out.
    streetDrops->ShowInRoom();
    co_await gestures->Open();
    co_await SetupUI();
    if (const Ref<ParkChatLogHandler>& log = screens->ChatLog())
        log->StartGlobalHeaderObservation(*this);
    // Looks through the unfiltered equipment, so an item meant only for the night brings the
    // toggle by day too.
    if (std::ranges::any_of(equipment, [](const auto& item) { return item->position() == HideUiPosition; }))
        co_await screens->SetupHideUIToggleLayer();
    disposables.Add(streetEvents->AreaChanges().Subscribe(this, [this](Unit) { roomEquipment->LayOutAgain(true); }));
    co_await streetEvents->TimeAreaChanges();
    TimeEquipChangeTimer();
    loadingCompleted = true;

    // The entry is written as area and gate with a comma between: "A1,G2" gives A1 and G2, and
    // "A1" alone gives A1 and an empty gate. With no entry the value stays unset. It must be read
    // before the lines below replace it with the present room.
    justBeforeRoomData.reset();
    if (const auto stored = TemporaryData().Find<std::string>(TemporaryKey::justBeforeRoomData)) {
        const auto parts = Split(*stored, ",");
        justBeforeRoomData = {parts.empty() ? std::string() : std::string(parts[0]),
                              parts.size() < 2 ? std::string() : std::string(parts[1])};
    }
    // Works on a copy of the list, so the loop holds even if showing a player changes who is in
    // it.
    for (const Ref<ParkPlayer>& player : std::vector(players->All())) {
        // Stays at -1 where there is no new level to show.
        int levelUp = -1;
        if (const auto pomlet = player->Pomlet())
            for (const auto& change : roomData.PomletExpChanges)
                if (change->pomlet_uid() == pomlet->PomletUid()) {
                    // A change from level 4 to 5 gives 5; one from 5 to 5 gained experience only
                    // and leaves -1. The first entry for the creature decides, and the rest are
                    // not looked at.
                    if (change->old_exp().level() < change->new_exp().level())
                        levelUp = change->new_exp().level();
                    break;
                }
        player->Show({this, [this] { OnPlayerJumpIn(); }}, levelUp);
    }
    streetEvents->ShowKeeperNames();
    players->PlaceCharacters();
    // The club's rooms tell of a tired creature after their own entrance.
    if (!IsVoxArea(roomData.AreaId))
        CheckStrain(1000);
    // Runs on its own after a second, like the strain check above, so neither delays the rest of
    // the load.
    CheckJoinUpFriendExists(1000);
    co_await SetupRoomState();
    RecordVisit();
    // Replaced only now, after the former value was read above, so that the next room to load
    // finds this one as the room before it.
    TemporaryData().Remove(TemporaryKey::justBeforeRoomData);
    TemporaryData().Add(TemporaryKey::justBeforeRoomData, roomData.AreaId + "," + roomData.GateId);
    if (parkVoxHotelServiceHandler) {
        parkVoxHotelServiceHandler->ShowDescriptionOnFirstVisit(roomData.AreaId);
        parkVoxHotelServiceHandler->TellOfKeptCheckOut();
    }
    // Set last: whoever reads it as true can count on the state request having been answered or
    // having failed.
    loadFinished = true;
}

// Notes the present area among the visited ones in the local data. The first map that matches
// decides, and the search ends there whether or not something is saved.
void ParkHandlerBase::RecordVisit()
{
    for (const auto& group : ChatMaster().ParkMap().GetAll())
        for (const ::roadmap::LoadMapInfo& map : group->load_map_list()) {
            // A map with an ID of its own is matched by that ID alone; one without is matched by
            // any of its areas.
            const bool matches =
                map.cr_ty_id().empty()
                    ? std::ranges::any_of(map.ar_list(),
                                          [&](const auto& area) { return area.cr_ty_id() == roomData.AreaId; })
                    : map.cr_ty_id() == roomData.AreaId;
            if (!matches)
                continue;
            // A map shown from the start, or one of type PLUMP, is not noted as visited.
            if (map.is_init_disp() || map.re_type() == ::chat_gen1_enum::PLUMP)
                return;
            // A map without an ID is noted under its first area: with areas A and B, a visit to B
            // saves A, so the whole map has one entry whichever area was entered.
            const std::string area = !map.cr_ty_id().empty() ? map.cr_ty_id()
                                     : map.ar_list().empty() ? std::string()
                                                             : map.ar_list(0).cr_ty_id();
            std::vector<std::string> visited = GetVisitedAreas(LocalData());
            // Keeps empty IDs and duplicates out of the list, so a second visit writes nothing.
            if (area.empty() || std::ranges::find(visited, area) != visited.end())
                return;
            visited.push_back(area);
            // The list is stored as one string, A and B as "A,B".
            LocalData().SetValue(LocalSaveKey::ParkVisitedIds, Join(visited, ","));
            return;
        }
}

Task<> ParkHandlerBase::SetupRoomState()
{
    // The hotel's guest room is on no map of the chat server: it has no state there to ask for.
    if (roomData.AreaId.empty() && roomData.GateId.empty())
        co_return;
    ::roadmap::StateInfoReq request;
    request.set_cr_id(roomData.ChatRoomId);
    // One of the two is filled, since the method has already returned when both are empty. The
    // area goes first, the gate stands in for it.
    request.set_cr_ty_id(roomData.AreaId.empty() ? roomData.GateId : roomData.AreaId);
    // The lambda holds its own copy of the request, so the call does not depend on the local
    // variable.
    const auto result = co_await ChatNetwork().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::roadmap::RoadMapClient(invoker).GetStateInfo(request); },
        UseConnecting::Yes, NetworkErrorNotifyRule::OpenTiming);
    // A failed request does not stop the load; the room opens without spot effects, area state or
    // the dolls that come from it.
    if (result.Error)
        co_return;
    if (zodOvodiActionHandler) {
        // An unset protobuf field reads as an empty message and not as null, so has_spot_state is
        // what tells the two apart; null says that the server sent none.
        zodOvodiActionHandler->SetupSpotEffectZodOvodi(result.Result->has_spot_state() ? &result.Result->spot_state()
                                                                                       : nullptr);
        zodOvodiActionHandler->SetupAreaState(result.Result->has_area_state() ? &result.Result->area_state() : nullptr);
    }
    // Needs no such check: without an area state this passes protobuf's empty default, which holds
    // no entries.
    dolls->AddFromAreaState(result.Result->area_state());
}

void ParkHandlerBase::ApplyScreenType(const EquipItems& equipment)
{
    screenType = ScreenTypeOf(equipment);
    UpdateScreenInfo(screenType);
}

// Sets the content rect and how far the view may scroll beyond the default one, sideways only. A
// screen type without a rect of its own gets the default and no margins.
void ParkHandlerBase::UpdateScreenInfo(ParkDefines::ScreenType parkScreenType)
{
    const Rect defaultRect = PotCameraHandler::ContentRect;
    const auto rect = ParkDefines::ParkContentRect(parkScreenType);
    if (!rect) {
        contentRect = defaultRect;
        scrollMarginBottomLeft = {0, 0};
        scrollMarginTopRight = {0, 0};
        return;
    }
    contentRect = *rect;
    // The margins are the distances between the edges of the two rects. With a default of x -5 and
    // width 10, and a room of x -10 and width 20, the left one is -10 + 5 = -5 and the right one
    // 20 - 10 - 5 = 5. The right one uses the left, so it is worked out second.
    scrollMarginBottomLeft = {rect->x - defaultRect.x, 0};
    scrollMarginTopRight = {rect->width - defaultRect.width + scrollMarginBottomLeft.x, 0};
}

void ParkHandlerBase::CheckJoinUpFriendExists(int delayMilliseconds)
{
    CheckJoinUpFriendExistsAsync(delayMilliseconds).Forget();
}

Task<> ParkHandlerBase::CheckJoinUpFriendExistsAsync(int delayMilliseconds)
{
    // Dividing by 1000.0 keeps fractions of a second: 1500 becomes 1.5, where whole numbers would
    // give 1.
    co_await Delay(delayMilliseconds / 1000.0);
    // Checked after the wait, so a friend who arrives during it still counts, whether as a player
    // or as a doll. The code is reset after the notice, so it is given once; if the friend is
    // there, it is kept.
    if (joinUpFriendMycode && !players->Exists(*joinUpFriendMycode) && !dolls->Has(*joinUpFriendMycode)) {
        LayerHandler().AddToast(Localize("{0}さんが違う場所へ移動しました", OthersText(joinUpFriendName)));
        joinUpFriendMycode.reset();
    }
}

void ParkHandlerBase::CheckStrain(int delayMilliseconds)
{
    CheckStrainAsync(delayMilliseconds).Forget();
}

// Tells of a tired creature once per spell of tiredness, by a flag in the local data. At strain
// 100 with the flag set, the notice comes and the flag is cleared; in the next room at 100 nothing
// is said; a room entered at 99 sets the flag again.
Task<> ParkHandlerBase::CheckStrainAsync(int delayMilliseconds)
{
    const Ref<ParkPlayer> self = players->Self();
    if (!self || !self->Pomlet())
        co_return;
    const std::string uid = self->Pomlet()->PomletUid();
    const auto change =
        std::ranges::find_if(roomData.PomletExpChanges, [&](const auto& entry) { return entry->pomlet_uid() == uid; });
    // No entry for this creature means its strain is not known here, so the flag is left as it is.
    if (change == roomData.PomletExpChanges.end())
        co_return;
    if ((*change)->strain_value() < TiredStrain) {
        LocalData().SetValue(LocalSaveKey::StrainNotification, true);
        co_return;
    }
    // The default of true lets the first notice through when the flag has not been saved yet.
    if (!LocalData().GetValue<bool>(LocalSaveKey::StrainNotification, true))
        co_return;
    co_await Delay(delayMilliseconds / 1000.0);
    LayerHandler().AddToast(ToastType::StrainMax, Localize("一緒におさんぽしているポムレットが疲れているようです"));
    LocalData().SetValue(LocalSaveKey::StrainNotification, false);
}

// Downloads first, then lays out, then creates the figures, and joins the chat room last. Each
// stage is awaited, since the next one builds on it.
Task<> ParkHandlerBase::PrepareRoom(RoomData room)
{
    const auto island = ChatMaster().ParkIsland().Get(room.IslandId);
    const EquipItems equipment = EquipmentOf(ChatMaster(), room.IslandId);
    roomEquipment->RebuildAreaDoors(equipment);

    std::vector<std::string> downloads;
    std::set<std::string> seen;
    // Skips empty IDs and takes each ID once, in the order first met: a hat worn by three players
    // is asked for a single time.
    const auto add = [&](const std::string& id) {
        if (!id.empty() && seen.insert(id).second)
            downloads.push_back(id);
    };
    const auto addLook = [&](const ::chatuser::ChatUser& user) {
        for (const std::string& id :
             FashionProtoExteinsion::ToIds(ChatProtoConvertExtension::Convert(user.hm_eq()).wearing()))
            add(id);
    };
    for (const auto& user : room.UserList)
        addLook(*user);
    // Takes the items of both times of day, so the ones for the night are already there when the
    // room turns.
    for (const auto& item : equipment)
        add(item->item_id());
    for (const auto& user : room.UserList)
        for (const auto& worn : user->pom_sts().wearing_items())
            add(worn.id());
    if (island) {
        for (const auto& npc : island->npc_list())
            addLook(npc.user());
        for (const auto& npc : island->npc_list())
            for (const auto& worn : npc.user().pom_sts().wearing_items())
                add(worn.id());
    }
    co_await Setup().itemAssetsDownloadRequest(downloads);

    const auto time = EquipmentTime();
    // Notes the time on the device's clock and on Japan's, which CheckTimeOfDay later compares
    // with the present. The equipment below is laid out for the same time value, so the note and
    // the room agree even if the hour turns during the waits.
    roomEquipment->SetLaidOutFor(ObjectTypeOf(time), ObjectTypeOf(TimeUtility::GetDayOrNight(true, 6, 17)));
    co_await potLayouter->CreateSelfAsync(FixedItems(equipment, time));
    InitClickableObjects();
    // The layouter can name these further resources only after it has created its objects, which
    // is why there is a second download before the virtual characters.
    co_await Setup().itemAssetsDownloadRequest(potLayouter->GetExtensionResources());
    co_await potLayouter->CreateVirtualCharacters();
    if (areaStateObjectHandler)
        for (const Ref<PotObject>& object : GetIslandObjects())
            if (object && object->GetRectHolders()) {
                // Every object with rect holders reports them to the area state handler; only
                // those of type ORNAMENT are added as standing objects too.
                areaStateObjectHandler->AddPotObjectRectHolders(*object->GetRectHolders());
                if (object->ItemType() == ::item_type_enum::ORNAMENT)
                    areaStateObjectHandler->AddStandingObject(object);
            }
    PlayIslandItemBgm(equipment);

    // The tasks are gathered and awaited together, so a room full of players does not wait for
    // them one by one.
    std::vector<Task<>> creating;
    const std::string& mycode = UserModel().Account().Mycode();
    // The own player is known by the account's code and is added by a different method from the
    // rest; the island's characters below are set up like other players.
    for (const auto& user : room.UserList)
        creating.push_back(user->my_cd() == mycode ? players->AddSelf(user) : players->SetUpOther(user, false));
    if (island)
        for (const auto& npc : island->npc_list())
            creating.push_back(
                players->SetUpOther(Ref<const ::chatuser::ChatUser>(&npc.user(), island.Holder()), false));
    co_await WhenAll(std::move(creating));
    // Joined only when all the figures listed in the room data have been set up.
    co_await JoinRoom(room.ChatRoomId, room.RoomType);
}

// Lays the equipment out anew while the room is in use. After each wait it asks whether the room's
// subscription is still active and stops if not, as the room may have been left meanwhile; a new
// wait added here needs the same check.
Task<> ParkHandlerBase::ReLoadParkIslandEquipItemsAsync(bool reloadMaster, Subscription room)
{
    if (reloadMaster) {
        ChatMaster().Clear();
        co_await ChatMaster().ReloadAllAsync();
        if (!room.IsActive())
            co_return;
    }
    const auto time = EquipmentTime();
    // Read after a possible reload of the master, so the list comes from the new data and not from
    // what was cleared.
    const EquipItems equipment = EquipmentOf(ChatMaster(), roomData.IslandId);
    roomEquipment->RebuildAreaDoors(equipment);
    co_await potLayouter->CreateSelfAsync(FixedItems(equipment, time));
    if (!room.IsActive())
        co_return;
    InitClickableObjects();
    co_await potLayouter->CreateVirtualCharacters();
    if (!room.IsActive())
        co_return;
    PlayIslandItemBgm(equipment);
    // Noted only once the layout has gone through. After an early return the old note stands.
    roomEquipment->SetLaidOutFor(ObjectTypeOf(time), ObjectTypeOf(TimeUtility::GetDayOrNight(true, 6, 17)));
    if (streetDrops)
        streetDrops->UpdateGardenFood();
}

// Chooses the sound from the items shown at this time of day, in order: an item that asks for
// silence, the room's music with its environment sounds, the environment sounds alone, the
// player's own island music, and last the current tune from the master.
void ParkHandlerBase::PlayIslandItemBgm(const std::vector<Ref<const ::roadmap::IslandEquipItem>>& items)
{
    const auto time = EquipmentTime();
    const ::roadmap::IslandEquipItem* music = nullptr;
    std::vector<std::string> environment;
    for (const auto& item : items) {
        if (!ShownAt(*item, time))
            continue;
        // The first music item is taken and any further one is passed over.
        if (item->position() == BgmPosition && !music)
            music = item.Get();
        else if (item->position() == EnvironmentPosition)
            environment.push_back(item->item_id());
    }
    ISoundHandler& sound = GetSoundHandler();
    // An item at the music position with an empty ID is not the same as no item: it silences the
    // room, environment sounds included, whereas a missing one leads on to the cases below.
    if (music && music->item_id().empty()) {
        // A room whose music is nothing is quiet.
        sound.Stop(SoundGroup::Bgm);
        sound.Stop(SoundGroup::EnvironmentalBgm);
        return;
    }
    if (music) {
        sound.PlayIslandBgmItem(music->item_id());
        sound.PlayIslandEnvironmentalItem(environment);
        return;
    }
    // Music from the former room could still be playing, so it is stopped before the environment
    // sounds start alone.
    if (!environment.empty()) {
        sound.Stop(SoundGroup::Bgm);
        sound.PlayIslandEnvironmentalItem(environment);
        return;
    }
    // A room without music of its own plays the player's own island's, and where that has none, the island tune of
    // the event in force.
    if (PlayPlacedItemMusic(sound, Master().Item(), PlacedItemIds(UserModel().Pot())))
        return;
    sound.PlayBgm(Master().Setting().Skin().CurrentPotBgmPath());
    sound.PlayIslandEnvironmentalItem({});
}

void ParkHandlerBase::TimeEquipChangeTimer()
{
    const auto island = ChatMaster().ParkIsland().Get(roomData.IslandId);
    // An empty list also passes all_of, so an island without equipment gets no timer, just like
    // one whose items do not depend on the time.
    if (!island || std::ranges::all_of(island->equip_items(), [](const ::roadmap::IslandEquipItem& item) {
            return item.object_type() == ::chat_gen1_enum::ObjectType{};
        }))
        return;
    // First after a random while, so that not every room of the park turns at once, then every 40 seconds.
    const double first = Random::Shared().Range(1.0f, 40.0f);
    // With a first wait of 12.5 seconds the checks come at 12.5, 52.5, 92.5 and so on. The
    // interval is added when the first timer fires, and both are held in disposables, so the next
    // Load ends them.
    disposables.Add(Streams::Timer(first).Subscribe(this, [this] {
        CheckTimeOfDay();
        disposables.Add(Streams::Interval(40).Subscribe(this, [this](std::int64_t) { CheckTimeOfDay(); }));
    }));
}

void ParkHandlerBase::CheckTimeOfDay()
{
    // False asks for the device's clock, true for Japan's.
    const auto typeOf = [](bool jst) {
        return TimeUtility::GetDayOrNight(jst, 6, 17) == ::chat_gen1_enum::NIGHT ? ParkDefines::ObjectType::Night
                                                                                 : ParkDefines::ObjectType::Day;
    };
    // The equipment follows the device's clock, the food Japan's.
    if (roomEquipment->IsLaidOutFor(typeOf(false), typeOf(true)))
        return;
    roomEquipment->LayOutAgain(false);
}

} // namespace Verant::Pomlet::Park
