// Who stands in the room: the own player, the others who are seated with it, and the characters of the room.

#include "app/park/ParkHandlerBase.h"
#include "app/assets/AssetHandler.h"
#include "app/assets/RawImageLoader.h"
#include "app/care/BioRecordPomletOwnerData.h"
#include "app/care/CareHandler.h"
#include "app/core/AbstractHandler.h"
#include "app/core/TimeUtility.h"
#include "app/creatures/IslandVisitEffect.h"
#include "app/field/CellMap.h"
#include "app/field/PotCellObject.h"
#include "app/master/MasterHandler.h"
#include "app/master/chat/ChatMasterHandler.h"
#include "app/master/chat/ParkIslandMasterRepository.h"
#include "app/master/chat/ParkMapMasterRepository.h"
#include "app/master/creatures/PomletMasterRepository.h"
#include "app/master/settings/SettingMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/outfit/IUserFashionModel.h"
#include "app/network/AbstractNetworkHandler.h"
#include "app/network/ChatNetworkHandler.h"
#include "app/network/ChatProtoConvertExtension.h"
#include "app/network/upload/AwsFileUploader.h"
#include "app/park/ParkLayouter.h"
#include "app/park/chat/ChatRoomHandler.h"
#include "app/park/log/ParkChatLogHandler.h"
#include "app/park/player/ParkHom.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/player/ParkPomlet.h"
#include "app/park/records/ParkBioRecordHandler.h"
#include "app/park/room/ParkRoomDolls.h"
#include "app/park/room/ParkRoomEquipment.h"
#include "app/park/room/ParkRoomInterface.h"
#include "app/park/room/ParkRoomLooks.h"
#include "app/park/room/ParkRoomMessages.h"
#include "app/park/room/ParkRoomRecords.h"
#include "app/park/room/ParkRoomTaps.h"
#include "app/park/social/ParkJoinUpHandler.h"
#include "app/park/zodovodi/ParkAreaStateObjectHandler.h"
#include "app/park/zodovodi/ZodOvodiActionHandler.h"
#include "app/rigs/view/ThumbnailCreator.h"
#include "app/rigs/view/ThumbnailCreatorForMassField.h"
#include "app/sound/ISoundHandler.h"
#include "chatgen1/chatroom/chatroom.client.h"
#include "chatgen1/roadmap/roadmap.pb.h"
#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/reactive/Streams.h"
#include "engine/render/Camera.h"
#include "engine/scene/Template.h"
#include "enum/image_upload_enum.pb.h"
#include "fashion/fashion.pb.h"
#include "master/pomlet_master.pb.h"

namespace Verant::Pomlet::Park {

namespace {

/// How far from its avatar the own creature starts.
constexpr int CompanionDistance = 10;
/// How many start cells are drawn at most in search of one in the clear.
constexpr int MostStartDraws = 200;

} // namespace

Ref<ParkPlayer> ParkHandlerBase::CreateParkPlayer(bool self, std::string mycode, bool jumpIn)
{
    ParkPlayerServices services = CreatePlayerServices(mycode);
    return Make<ParkPlayer>(self, std::move(mycode), jumpIn, std::move(services));
}

ParkPlayerServices ParkHandlerBase::CreatePlayerServices(const std::string& mycode)
{
    ParkPlayerServices services;
    services.skillEffectPrefab = setup.skillEffPrefab;
    services.soundHandler = &GetSoundHandler();
    services.sceneTransform = Ref<Node>(SceneTransform());
    services.isReadyScene = {this, [this] { return loadingCompleted; }};
    services.playShowerEffect = {
        this,
        [this](IslandPomlet& pomlet, float scale, const Ref<Node>&, Callback<> onComplete) -> Ref<PotShowerEffect> {
            if (!careHandler) {
                onComplete();
                return nullptr;
            }
            return careHandler->PlayShowerEffect(pomlet, scale, std::move(onComplete));
        }};
    services.playFeedAction = {this, [this](IslandPomlet& pomlet, const Ref<Node>&,
                                            Ref<const ::item::FeedEffectData> effect, Callback<Task<>(bool)> done) {
                                   if (careHandler)
                                       careHandler->PlayFeedAction(pomlet, std::move(effect), std::move(done));
                                   else
                                       done(false).Forget();
                               }};
    services.playExcreteVerera = {
        this,
        [this](IslandPomlet& pomlet, const ::pomlet::ToiletInfo& toilet, float scale, const Ref<Node>& placeHolder,
               Callback<> onPomletAnimationFinished, Callback<void(Ref<Verera>)> onExcreteDd,
               Callback<> onVereraAnimationFinished, const Ref<Node>& pileParent) {
            if (!careHandler) {
                onPomletAnimationFinished();
                return;
            }
            // A trick's pile lies in the area after its caster has gone: it falls under the scene, not the player.
            careHandler->PlayExcreteVerera(pomlet, toilet, scale, placeHolder, std::move(onPomletAnimationFinished),
                                           std::move(onExcreteDd), std::move(onVereraAnimationFinished), pileParent);
        }};
    // The user's tricks that newcomers must see, and the tasks that continue others' on this screen.
    services.getRunningZodOvodiActionParameters = {
        this, [this](const std::string& user) {
            return zodOvodiActionHandler ? zodOvodiActionHandler->GetRunningSharableZodOvodiActionParameters(user)
                                         : std::vector<std::string>();
        }};
    services.createZodOvodiAction = {
        this, [this, mycode](const std::string& text) {
            return zodOvodiActionHandler ? zodOvodiActionHandler->CreateAlreadyActivatedZodOvodiTask(mycode, text)
                                         : Ref<ParkTaskBase>();
        }};
    services.isShownBioRecord = [weak = Weak<ParkHandlerBase>(this)](const IslandPomlet& pomlet) {
        const Ref<ParkHandlerBase> room = weak.Lock();
        return room && room->records->IsShown(pomlet);
    };
    services.enablePomletLevel = Master().Setting().EnablePomletLevel();
    services.creatureScale = CreatureScale();
    return services;
}

CellPosition ParkHandlerBase::GetSelfPlayerInitialPosition()
{
    // A pair that lands behind a sign or on another player's could not be told apart nor tapped: the avatar starts
    // in the clear, and in a room crowded everywhere on any cell after a while.
    int draws = 0;
    const Cell cell = potMap->GetRandomValidCell(
        [&](int x, int y) { return ++draws > MostStartDraws || taps->StandsInTheClear({x, y, 0}); });
    return {cell.x, cell.y, 0};
}

void ParkHandlerBase::SetPlayerInitialProperties(ParkPlayer& player, CellPosition homPosition,
                                                 AvatarDef::Direction homDirection, CellPosition pomletPosition,
                                                 AvatarDef::Direction pomletDirection)
{
    using Scale = ParkPlayerCreatureProperties::ScaleStatusType;
    player.SetInitialProperties(homPosition, homDirection, Scale::Default, pomletPosition, pomletDirection,
                                Scale::Default, ExternalPomletAttachType::None);
}

namespace {

/// The areas of the maps that list this area, in the master's order.
std::vector<std::string> AreasBesides(const ChatMasterHandler& chatMaster, const std::string& areaId)
{
    std::vector<std::string> areas;
    for (const auto& group : chatMaster.ParkMap().GetAll()) {
        for (const ::roadmap::LoadMapInfo& map : group->load_map_list()) {
            const bool lists = std::ranges::any_of(
                map.ar_list(), [&](const ::roadmap::LoadMapAreaInfo& area) { return area.cr_ty_id() == areaId; });
            if (!lists)
                continue;
            for (const ::roadmap::LoadMapAreaInfo& area : map.ar_list())
                areas.push_back(area.cr_ty_id());
        }
    }
    return areas;
}

int IndexOf(const std::vector<std::string>& areas, const std::string& areaId)
{
    const auto found = std::ranges::find(areas, areaId);
    return found == areas.end() ? -1 : static_cast<int>(found - areas.begin());
}

} // namespace

Task<> ParkHandlerBase::CreateSelfPlayer(Ref<const ::chatuser::ChatUser> user)
{
    if (std::ranges::any_of(players, [](const Ref<ParkPlayer>& player) { return player->Self(); }))
        co_return;
    selfPlayer = CreateParkPlayer(true, UserModel().Account().Mycode(), true);
    selfPlayer->SetUserData(user);
    selfPlayer->SetScreenType(screenType);
    players.push_back(selfPlayer);
    const Ref<ParkPlayer> player = selfPlayer;

    // The start cell is always drawn, also when the dress-up scene handed the pair's own cells back.
    const CellPosition start = GetSelfPlayerInitialPosition();
    const CellPosition hom = std::exchange(homInitialPosition, std::nullopt).value_or(start);
    CellPosition pomlet;
    if (const auto handed = std::exchange(pomletInitialPosition, std::nullopt))
        pomlet = *handed;
    else
        pomlet = {Cell::ToScreenSpace(hom).x < 0 ? hom.x + CompanionDistance : hom.x - CompanionDistance, hom.y, hom.z};
    // Ten cells off may lie beyond the room's ground: the creature then starts beside its avatar.
    if (!potMap->IsOnGround(pomlet.x, pomlet.y))
        pomlet = hom;

    // Coming back along the same street from further on, the pair faces the way it came.
    AvatarDef::Direction facing = AvatarDef::Direction::RIGHT_DOWN;
    if (!prevRoomData.GateId.empty() && prevRoomData.GateId == roomData.GateId) {
        const std::vector<std::string> areas = AreasBesides(ChatMaster(), roomData.AreaId);
        if (IndexOf(areas, prevRoomData.AreaId) > IndexOf(areas, roomData.AreaId))
            facing = AvatarDef::Direction::LEFT_DOWN;
    }
    SetPlayerInitialProperties(*player, hom, facing, pomlet, facing);
    co_await CreateCreature(player->MyCode(), looks->SelfHom(), looks->SelfPomlet());
}

Task<> ParkHandlerBase::CreateCreature(std::string mycode, IslandHom::CreateParameter homParameter,
                                       IslandPomlet::CreateParameter pomletParameter)
{
    const auto visitEffect = Make<IslandVisitEffect>();
    co_await visitEffect->InitAsync();
    // The player may have left while the effect loaded.
    const Ref<ParkPlayer> player = GetPlayer(mycode);
    if (!player)
        co_return;
    // Every worn accessory draws over the body here, as on the islands.
    co_await player->SetupCreature(std::move(pomletParameter), std::move(homParameter), CreatureScale(), visitEffect,
                                   nullptr, *potMap, {this, [this] { OnPlayerJumpIn(); }});
    player->Disposables.Add(player->UpdatePositionSubject.Subscribe(
        this, [this](const Ref<ICellObject>& object) { OnCellObjectPositionChanged(*object); }));
    if (!player->Self())
        co_return;
    if (zodOvodiActionHandler)
        zodOvodiActionHandler->SetSelfPlayer(player);
    if (areaStateObjectHandler)
        areaStateObjectHandler->SetSelfPlayer(player);
    if (player->UpdateWearingItemSubject)
        player->Disposables.Add(
            player->UpdateWearingItemSubject->Skip(1).Subscribe(this, [this, weak = Weak<ParkPlayer>(player)](bool) {
                if (const Ref<ParkPlayer> own = weak.Lock(); own && own->Pomlet())
                    OnPomletItemUpdated(*own->Pomlet());
            }));
}

Ref<ParkPlayer> ParkHandlerBase::AddOtherPlayer(const std::string& mycode, bool jumpIn)
{
    if (Ref<ParkPlayer> existing = GetPlayer(mycode))
        return existing;
    Ref<ParkPlayer> player = CreateParkPlayer(false, mycode, jumpIn);
    player->SetScreenType(screenType);
    players.push_back(player);
    if (parkJoinUpHandler)
        parkJoinUpHandler->Refresh();
    return player;
}

Task<> ParkHandlerBase::SetupOtherPlayer(Ref<const ::chatuser::ChatUser> user, bool jumpIn)
{
    if (!user || user->my_cd() == UserModel().Account().Mycode())
        co_return;
    // Their looks may have changed since their comments were read.
    if (const Ref<ParkChatLogHandler>& log = screens->ChatLog())
        log->AddRenewThumbnailMycode(user->my_cd());
    const Ref<ParkPlayer> player = AddOtherPlayer(user->my_cd(), jumpIn);
    player->SetUserData(user);
    if (player->Diz())
        co_return;
    co_await CreateCreature(user->my_cd(), looks->OtherHom(*user), looks->OtherPomlet(*user));
}

namespace {

/// Where a character's figure stands and whether it shows, now.
struct NpcPlacement {
    CellPosition cell{0};
    AvatarDef::Direction direction = AvatarDef::Direction::LEFT_DOWN;
    bool shown = false;
};

NpcPlacement PlaceNpc(const ::roadmap::NPCStatus* status, std::int64_t now)
{
    if (!status || (status->start_at() != 0 && now <= status->start_at()) ||
        (status->end_at() != 0 && now >= status->end_at()))
        return {};
    return {{status->pos_x(), status->pos_y(), 0},
            status->looking_right() ? AvatarDef::Direction::RIGHT_DOWN : AvatarDef::Direction::LEFT_DOWN,
            status->showable()};
}

} // namespace

void ParkHandlerBase::SetInitialPropertiesNpc()
{
    const std::int64_t now = TimeUtility::GetCurrentUnixTimestampMillis();
    const auto island = ChatMaster().ParkIsland().Get(roomData.IslandId);
    if (!island)
        return;
    using Scale = ParkPlayerCreatureProperties::ScaleStatusType;
    for (const Ref<ParkPlayer>& player : std::vector(players)) {
        const auto npc = std::ranges::find_if(island->npc_list(), [&](const ::roadmap::NPCInfo& info) {
            return info.user().my_cd() == player->MyCode();
        });
        if (npc == island->npc_list().end())
            continue;
        const NpcPlacement hom = PlaceNpc(npc->has_hom_status() ? &npc->hom_status() : nullptr, now);
        const NpcPlacement pomlet = PlaceNpc(npc->has_pomlet_status() ? &npc->pomlet_status() : nullptr, now);
        if (const Ref<ParkPomlet> figure = player->Pomlet()) {
            figure->isNpc = true;
            figure->isMovableNpc = npc->has_pomlet_status() && npc->pomlet_status().pomlet_can_move();
        }
        player->SetInitialPropertiesNpc(ParkPlayerCreatureProperties{hom.cell, hom.direction, Scale::Default,
                                                                     pomlet.cell, pomlet.direction, Scale::Default,
                                                                     ExternalPomletAttachType::None},
                                        hom.shown, pomlet.shown);
    }
    if (potLayouter)
        potLayouter->ShowVirtualCharacterNames();
}

void ParkHandlerBase::RemovePlayer(const std::string& mycode, bool removeDuplicate)
{
    RemovePlayer(mycode, -1, -1, removeDuplicate);
}

void ParkHandlerBase::RemovePlayer(const std::string& mycode, int homDollId, int pomletDollId, bool removeDuplicate)
{
    const Ref<ParkPlayer> player = GetPlayer(mycode);
    if (!player)
        return;
    // Where the figures stood, before anything is taken away: dolls may stand there once the player has gone.
    const Vec3 homAt = GetHomPosition(*player);
    const Vec3 pomletAt = player->Pomlet() ? player->Pomlet()->GetNode().WorldPosition() : Vec3{0, 0, 0};
    int homOrder = GetHomSortOrder(*player);
    int pomletOrder = player->Pomlet() ? player->Pomlet()->SortOrder() : -1;
    const bool bothExisted = CreatureExists(*player);
    if (potMap) {
        if (player->Diz())
            potMap->RemoveCellObject(*player->Diz());
        if (player->Pomlet())
            potMap->RemoveCellObject(*player->Pomlet());
    }
    player->Disposables.Clear();
    std::erase(players, player);
    if (player == selfPlayer)
        selfPlayer = nullptr;
    playerLeaveSubject.OnNext(player);
    player->DisposeTask();
    std::erase_if(leavingPlayers, [](const Ref<ParkPlayer>& left) { return left->IsDisposed(); });
    leavingPlayers.push_back(player);
    Leave(player,
          {this,
           [this, mycode, homDollId, pomletDollId, bothExisted, homAt, pomletAt, homOrder, pomletOrder,
            left = player.Get()]() mutable {
               std::erase_if(leavingPlayers, [left](const Ref<ParkPlayer>& other) { return other.Get() == left; });
               if (parkJoinUpHandler)
                   parkJoinUpHandler->Refresh();
               if (!bothExisted || homDollId < 1 || pomletDollId < 1)
                   return;
               // Two dolls of one order would flicker: the one higher on the screen stands behind.
               if (homOrder == pomletOrder) {
                   if (homAt.y > pomletAt.y)
                       --homOrder;
                   else
                       --pomletOrder;
               }
               dolls->AddHom(mycode, homDollId, homAt, homOrder, true);
               dolls->AddPomlet(mycode, pomletDollId, pomletAt, pomletOrder, true);
           }},
          removeDuplicate);
    CheckJoinUpFriendExists(1000);
}

void ParkHandlerBase::Leave(Ref<ParkPlayer> player, Callback<> onFinish, bool)
{
    player->AddLeaveTask(std::move(onFinish));
}

Ref<ParkPlayer> ParkHandlerBase::GetPlayer(const std::string& mycode) const
{
    const auto found = std::ranges::find(players, mycode, &ParkPlayer::MyCode);
    return found == players.end() ? nullptr : *found;
}

Ref<ParkPlayer> ParkHandlerBase::GetPlayer(const ParkChatRoomMessageData& message) const
{
    return GetPlayer(message.Mycode);
}

bool ParkHandlerBase::ExistsPlayer(const std::string& mycode) const
{
    return static_cast<bool>(GetPlayer(mycode));
}

bool ParkHandlerBase::ExistsPlayer(const ParkChatRoomMessageData& message) const
{
    return ExistsPlayer(message.Mycode);
}

bool ParkHandlerBase::IsAppearedPlayer(const std::string& mycode) const
{
    const Ref<ParkPlayer> player = GetPlayer(mycode);
    return player && player->Appeared().Value();
}

bool ParkHandlerBase::IsReadySelfPlayer() const
{
    return selfPlayer && selfPlayer->Ready();
}

int ParkHandlerBase::GetHomSortOrder(const ParkPlayer& player) const
{
    return player.Diz() ? player.Diz()->SortOrder() : -1;
}

Vec3 ParkHandlerBase::GetHomPosition(const ParkPlayer& player) const
{
    return player.Diz() ? player.Diz()->GetNode().WorldPosition() : Vec3{0, 0, 0};
}

bool ParkHandlerBase::CreatureExists(const ParkPlayer& player) const
{
    return player.Diz() && player.Pomlet();
}

bool ParkHandlerBase::IsValidHomPosition(CellPosition cell) const
{
    return cell.x >= 0 && cell.y >= 0 && cell.x < CellMap::MapWidth && cell.y < CellMap::MapHeight;
}

CellPosition ParkHandlerBase::GetHomCellPosition() const
{
    return selfPlayer && selfPlayer->Diz() ? selfPlayer->Diz()->GetCellPosition() : CellPosition{0, 0, 0};
}

void ParkHandlerBase::LiftCreatures()
{
    messages->LiftCreature(ParkDefines::ParkOperationCreatureType::Diz, true);
    messages->LiftCreature(ParkDefines::ParkOperationCreatureType::Pomlet, true);
}

void ParkHandlerBase::ResetPosition()
{
    if (!IsReadySelfPlayer() || selfPlayer->RunningTaskExists() ||
        (zodOvodiActionHandler && !zodOvodiActionHandler->CanResetPosition(*selfPlayer)))
        return;
    LiftCreatures();
    const Ref<ParkPlayer> player = selfPlayer;
    player->JumpOut({this, [this, player] {
                         if (player->IsDisposed())
                             return;
                         Vec3 centre = MainCamera() ? MainCamera()->GetNode().WorldPosition() : Vec3{0, 0, 0};
                         centre.z = 0;
                         player->ApplyCenterPositionAndDirection(centre);
                         messages->MoveCreaturesToInitialPosition();
                         player->JumpIn({this, [this] { OnFinishResetPosition(); }});
                     }});
}

void ParkHandlerBase::UpdatePomletExp(IslandPomlet& pomlet, int level, int lifetimeTotal)
{
    for (const Ref<ParkPlayer>& player : players) {
        if (!player->Pomlet() || player->Pomlet().Get() != &pomlet || !player->UserData())
            continue;
        // The record is shared with whoever read it: the player gets a changed copy.
        auto user = Share(::chatuser::ChatUser(*player->UserData()));
        user->mutable_pom_sts()->mutable_exp()->set_level(level);
        user->mutable_pom_sts()->mutable_exp()->set_lifetime_total(lifetimeTotal);
        player->SetUserData(user);
        return;
    }
}

void ParkHandlerBase::OnPomletItemUpdated(ParkPomlet& pomlet)
{
    if (const Ref<PomletProperty> property = UserModel().Account().GetPomletProperty(pomlet.PomletUid()))
        pomlet.UpdateItems(property->WearingItems()).Forget();
}

void ParkHandlerBase::TimeEquipChangeTimer()
{
    const auto island = ChatMaster().ParkIsland().Get(roomData.IslandId);
    if (!island || std::ranges::all_of(island->equip_items(), [](const ::roadmap::IslandEquipItem& item) {
            return item.object_type() == ::chat_gen1_enum::ObjectType{};
        }))
        return;
    // First after a random while, so that not every room of the park turns at once, then every 40 seconds.
    const double first = Random::Shared().Range(1.0f, 40.0f);
    disposables.Add(Streams::Timer(first).Subscribe(this, [this] {
        CheckTimeOfDay();
        disposables.Add(Streams::Interval(40).Subscribe(this, [this](std::int64_t) { CheckTimeOfDay(); }));
    }));
}

void ParkHandlerBase::CheckTimeOfDay()
{
    const auto typeOf = [](bool jst) {
        return TimeUtility::GetDayOrNight(jst, 6, 17) == ::chat_gen1_enum::NIGHT ? ParkDefines::ObjectType::Night
                                                                                 : ParkDefines::ObjectType::Day;
    };
    // The equipment follows the device's clock, the food Japan's.
    if (roomEquipment->IsLaidOutFor(typeOf(false), typeOf(true)))
        return;
    roomEquipment->LayOutAgain(false);
}

Task<> ParkHandlerBase::UploadThumbnailIfNeeded()
{
    return looks->UploadOwnIfChanged(selfPlayer);
}

Ref<BioRecordPomletOwnerData> ParkHandlerBase::GetPomletOwnerData(const IslandPomlet& pomlet) const
{
    if (pomlet.Self())
        return Make<BioRecordPomletOwnerData>(UserModel().Account());
    for (const Ref<ParkPlayer>& player : players)
        if (player->Pomlet() && player->Pomlet().Get() == &pomlet && player->UserData())
            return Make<BioRecordPomletOwnerData>(*player->UserData());
    return nullptr;
}

Ref<const ::chatuser::PomletStatus> ParkHandlerBase::GetPomletStatus(const IslandPomlet& pomlet) const
{
    for (const Ref<ParkPlayer>& player : players)
        if (player->Pomlet() && player->Pomlet().Get() == &pomlet && player->UserData())
            return Ref<const ::chatuser::PomletStatus>(&player->UserData()->pom_sts(), player->UserData().Holder());
    return nullptr;
}

std::string ParkHandlerBase::GetTaskQueueStateString() const
{
    std::string text = "\nPlayer TaskQueue\n";
    for (const Ref<ParkPlayer>& player : players)
        text += player->GetTaskQueueStateString() + "\n";
    text += "\nSpot TaskQueue\n";
    if (zodOvodiActionHandler)
        text += zodOvodiActionHandler->GetSpotTaskQueueStateString();
    text += "\nActive ZodOvodiAction\n";
    if (zodOvodiActionHandler)
        text += zodOvodiActionHandler->GetActiveZodOvodiString();
    return text;
}

} // namespace Verant::Pomlet::Park
