// Who stands in the room: the own player, the others who are seated with it, and the characters of the room.

#include "app/park/ParkHandlerBase.h"
#include "app/core/AbstractHandler.h"
#include "app/core/TimeUtility.h"
#include "app/field/CellMap.h"
#include "app/field/PotCellObject.h"
#include "app/master/MasterHandler.h"
#include "app/master/chat/ChatMasterHandler.h"
#include "app/master/chat/ParkIslandMasterRepository.h"
#include "app/master/creatures/PomletMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/model/outfit/IUserFashionModel.h"
#include "app/network/ChatNetworkHandler.h"
#include "app/network/ChatProtoConvertExtension.h"
#include "app/park/chat/ChatRoomHandler.h"
#include "app/park/player/ParkPlayer.h"
#include "app/sound/ISoundHandler.h"
#include "chatgen1/chatroom/chatroom.client.h"
#include "chatgen1/roadmap/roadmap.pb.h"
#include "engine/async/Wait.h"
#include "engine/core/Random.h"
#include "engine/reactive/Streams.h"
#include "fashion/fashion.pb.h"
#include "master/pomlet_master.pb.h"

#include <sstream>

namespace Verant::Pomlet::Park {

namespace {

/// How far from its avatar the own creature starts.
constexpr int CompanionDistance = 10;

std::optional<BodyColors> ColorsOf(const ::chatuser::PomletColor& color)
{
    const auto channel = [](const ::chatuser::ProtoColor& value) {
        // Another client's colours are signed: whatever they say, a channel stays within one byte.
        return Color::FromBytes(std::clamp(value.red(), 0, 255), std::clamp(value.green(), 0, 255),
                                std::clamp(value.blue(), 0, 255), std::clamp(value.alpha(), 0, 255));
    };
    if (!color.has_base_color())
        return std::nullopt;
    return BodyColors{channel(color.base_color()), channel(color.sub_color_1()), channel(color.sub_color_2())};
}

} // namespace

Ref<ParkPlayer> ParkHandlerBase::CreateParkPlayer(bool self, std::string mycode, bool jumpIn)
{
    return Make<ParkPlayer>(self, std::move(mycode), jumpIn,
                            ParkPlayerSetup{.potMap = potMap.get(),
                                            .parent = Ref<Node>(SceneTransform()),
                                            .soundHandler = &GetSoundHandler(),
                                            .scale = CreatureScale(),
                                            .isReadyScene = [room = Weak<ParkHandlerBase>(this)] {
                                                return room && room->loadingCompleted;
                                            }});
}

CellPosition ParkHandlerBase::GetSelfPlayerInitialPosition()
{
    const Cell cell = potMap->GetRandomValidCell();
    return {cell.x, cell.y, 0};
}

void ParkHandlerBase::SetPlayerInitialProperties(ParkPlayer& player, CellPosition homPosition,
                                                 AvatarDef::Direction homDirection, CellPosition pomletPosition,
                                                 AvatarDef::Direction pomletDirection)
{
    ParkPlayerCreatureProperties properties;
    properties.HomPosition = homPosition;
    properties.HomDirection = homDirection;
    properties.PomletPosition = pomletPosition;
    properties.PomletDirection = pomletDirection;
    player.SetInitialProperties(properties);
}

Task<> ParkHandlerBase::CreateSelfPlayer(Ref<const ::chatuser::ChatUser> user)
{
    if (selfPlayer)
        co_return;
    selfPlayer = CreateParkPlayer(true, UserModel().Account().Mycode(), true);
    selfPlayer->SetUserData(user);
    players.push_back(selfPlayer);
    const Ref<ParkPlayer> player = selfPlayer;
    const CellPosition hom = homInitialPosition.value_or(GetSelfPlayerInitialPosition());
    CellPosition pomlet = pomletInitialPosition.value_or(hom + CellPosition{CompanionDistance, 0, 0});
    if (!pomletInitialPosition && Cell::ToScreenSpace(pomlet).x < 0)
        pomlet = hom + CellPosition{CompanionDistance, 0, 0};
    if (!potMap->IsOnGround(pomlet.x, pomlet.y))
        pomlet = hom;
    SetPlayerInitialProperties(*player, hom, AvatarDef::Direction::RIGHT_DOWN, pomlet,
                               AvatarDef::Direction::RIGHT_DOWN);
    co_await CreateCreature(player->MyCode(), CreateSelfHomParameter(), CreateSelfPomletParameter());
}

IslandHom::CreateParameter ParkHandlerBase::CreateSelfHomParameter() const
{
    IslandHom::CreateParameter parameter;
    parameter.name = UserModel().Account().HomName().Value();
    if (const auto coordinates = UserModel().Fashions().Coordinates(); !coordinates.empty() && coordinates.front())
        parameter.coordinate = std::make_shared<const ::fashion::Coordinate>(*coordinates.front());
    parameter.self = true;
    if (const Ref<PomletProperty> main = UserModel().Account().GetMainPomletProperty())
        parameter.pomletColors = main->Colors();
    return parameter;
}

IslandPomlet::CreateParameter ParkHandlerBase::CreateSelfPomletParameter() const
{
    IslandPomlet::CreateParameter parameter;
    const Ref<PomletProperty> pomlet = UserModel().Account().GetMainPomletProperty();
    if (!pomlet)
        return parameter;
    parameter.pomletUid = pomlet->PomletUid();
    parameter.pomletId = pomlet->PomletId();
    parameter.name = pomlet->Name();
    parameter.timeZone = TimeUtility::GetLocalTimeZoneOffsetToUtc();
    parameter.birthDate = TimeUtility::ToLocalTime(pomlet->BirthTime(), parameter.timeZone);
    for (const auto& item : pomlet->WearingItems())
        parameter.wearingItems.push_back(item.id());
    if (pomlet->Colors().size() >= 3)
        parameter.colors = BodyColors{pomlet->Colors()[0], pomlet->Colors()[1], pomlet->Colors()[2]};
    parameter.self = true;
    parameter.satiation = pomlet->FeedInfo().satiation();
    parameter.pomletSizeInfo = pomlet->SizeInfo().size();
    parameter.level = pomlet->ExpInfo().level();
    if (const auto species = Master().Pomlet().GetOrDefault(pomlet->PomletId())) {
        parameter.pomletSize = static_cast<PomletSize>(species->size());
        parameter.pomletCategory = static_cast<int>(species->category());
    }
    return parameter;
}

Task<> ParkHandlerBase::CreateCreature(std::string mycode, IslandHom::CreateParameter homParameter,
                                       IslandPomlet::CreateParameter pomletParameter)
{
    const Ref<ParkPlayer> player = GetPlayer(mycode);
    if (!player)
        co_return;
    if (const auto& properties = player->InitialCreatureProperties()) {
        homParameter.position = {properties->HomPosition.x, properties->HomPosition.y};
        pomletParameter.position = {properties->PomletPosition.x, properties->PomletPosition.y};
    }
    co_await player->SetupCreature(std::move(homParameter), std::move(pomletParameter),
                                   {this, [this] { OnPlayerJumpIn(); }});
}

Ref<ParkPlayer> ParkHandlerBase::AddOtherPlayer(const std::string& mycode, bool jumpIn)
{
    if (Ref<ParkPlayer> existing = GetPlayer(mycode))
        return existing;
    Ref<ParkPlayer> player = CreateParkPlayer(false, mycode, jumpIn);
    players.push_back(player);
    return player;
}

Task<> ParkHandlerBase::SetupOtherPlayer(Ref<const ::chatuser::ChatUser> user, bool jumpIn)
{
    if (!user || user->my_cd() == UserModel().Account().Mycode())
        co_return;
    const Ref<ParkPlayer> player = AddOtherPlayer(user->my_cd(), jumpIn);
    if (player->Diz())
        co_return;
    player->SetUserData(user);
    co_await CreateCreature(user->my_cd(), CreateOtherHomParameter(*user), CreateOtherPomletParameter(*user));
}

IslandHom::CreateParameter ParkHandlerBase::CreateOtherHomParameter(const ::chatuser::ChatUser& user) const
{
    IslandHom::CreateParameter parameter;
    parameter.name = user.hm_eq().hom_name();
    parameter.coordinate =
        std::make_shared<const ::fashion::Coordinate>(ChatProtoConvertExtension::Convert(user.hm_eq()));
    if (const auto colors = ColorsOf(user.pom_sts().color()))
        parameter.pomletColors = {(*colors)[0], (*colors)[1], (*colors)[2]};
    parameter.level = user.user_level().level();
    return parameter;
}

IslandPomlet::CreateParameter ParkHandlerBase::CreateOtherPomletParameter(const ::chatuser::ChatUser& user) const
{
    const ::chatuser::PomletStatus& status = user.pom_sts();
    IslandPomlet::CreateParameter parameter;
    parameter.pomletUid = status.pomlet_uid();
    parameter.pomletId = status.pomlet_id();
    parameter.name = status.pomlet_name();
    parameter.timeZone = user.time_zone();
    if (status.birth_time() > 0)
        parameter.birthDate =
            TimeUtility::ToLocalTime(DateTime::FromUnixMilliseconds(status.birth_time()), parameter.timeZone);
    for (const auto& item : status.wearing_items())
        parameter.wearingItems.push_back(item.id());
    parameter.colors = ColorsOf(status.color());
    parameter.satiation = std::clamp(status.satiation(), 0, 100);
    parameter.pomletSizeInfo = status.size().size();
    parameter.level = status.exp().level();
    if (const auto species = Master().Pomlet().GetOrDefault(status.pomlet_id())) {
        parameter.pomletSize = static_cast<PomletSize>(species->size());
        parameter.pomletCategory = static_cast<int>(species->category());
    }
    return parameter;
}

void ParkHandlerBase::SetInitialPropertiesNpc()
{
    const auto island = ChatMaster().ParkIsland().Get(roomData.IslandId);
    if (!island)
        return;
    const std::int64_t now = TimeUtility::GetCurrentUnixTimestampMillis();
    for (const auto& npc : island->npc_list()) {
        const Ref<ParkPlayer> player = GetPlayer(npc.user().my_cd());
        if (!player)
            continue;
        const auto within = [now](const ::roadmap::NPCStatus& status) {
            return status.showable() && (status.start_at() == 0 || status.start_at() <= now) &&
                   (status.end_at() == 0 || now < status.end_at());
        };
        if (!within(npc.hom_status()) && !within(npc.pomlet_status()))
            continue;
        const auto direction = [](const ::roadmap::NPCStatus& status) {
            return status.looking_right() ? AvatarDef::Direction::RIGHT_DOWN : AvatarDef::Direction::LEFT_DOWN;
        };
        SetPlayerInitialProperties(
            *player, {npc.hom_status().pos_x(), npc.hom_status().pos_y(), 0}, direction(npc.hom_status()),
            {npc.pomlet_status().pos_x(), npc.pomlet_status().pos_y(), 0}, direction(npc.pomlet_status()));
    }
}

void ParkHandlerBase::RemovePlayer(const std::string& mycode, bool removeDuplicate)
{
    RemovePlayer(mycode, -1, -1, removeDuplicate);
}

void ParkHandlerBase::RemovePlayer(const std::string& mycode, int homDollId, int pomletDollId, bool removeDuplicate)
{
    const auto found = std::ranges::find(players, mycode, &ParkPlayer::MyCode);
    if (found == players.end())
        return;
    const Ref<ParkPlayer> player = *found;
    players.erase(found);
    if (player == selfPlayer)
        selfPlayer = nullptr;
    playerLeaveSubject.OnNext(player);
    const Vec3 homAt = GetHomPosition(*player);
    const int order = GetHomSortOrder(*player);
    const bool leavesDolls = homDollId >= 1 && pomletDollId >= 1 && CreatureExists(*player);
    const Vec3 pomletAt = player->Pomlet() ? player->Pomlet()->GetNode().WorldPosition() : Vec3{};
    Leave(player,
          {this,
           [this, player, mycode, homDollId, pomletDollId, leavesDolls, homAt, pomletAt, order] {
               player->Dispose();
               if (leavesDolls) {
                   AddHomDoll(mycode, homDollId, homAt, order, true);
                   AddPomletDoll(mycode, pomletDollId, pomletAt, order, true);
               }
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

CellPosition ParkHandlerBase::GetHomCellPosition() const
{
    return selfPlayer && selfPlayer->Diz() ? selfPlayer->Diz()->GetCellPosition() : CellPosition{0, 0, 0};
}

Task<Ref<const ::chatuser::ChatUser>> ParkHandlerBase::RequestChatUser(std::string mycode)
{
    ::chatroom::ChatJoinUserReq request;
    request.set_cr_id(RoomId());
    request.set_cr_ty(RoomType());
    request.set_my_cd(std::move(mycode));
    const auto result = co_await ChatNetwork().AsyncUnaryCallTask(
        [request](CallInvoker& invoker) { return ::chatroom::ChatRoomClient(invoker).GetChatJoinUserInfo(request); },
        UseConnecting::No, NetworkErrorNotifyRule::Ignore);
    if (result.Error) {
        // A user who has gone again is simply not shown.
        co_return nullptr;
    }
    co_return Ref<const ::chatuser::ChatUser>(&result.Result->chat_usr(), result.Result.Holder());
}

std::optional<std::array<Color, 3>> ParkHandlerBase::GetPomletFixedColor() const
{
    const auto island = ChatMaster().ParkIsland().Get(roomData.IslandId);
    if (!island || !island->has_pomlet_base_color())
        return std::nullopt;
    const auto& color = island->pomlet_base_color();
    const auto channel = [](const ::common::ProtoColor& value) {
        return Color::FromBytes(
            static_cast<int>(std::min(value.red(), 255u)), static_cast<int>(std::min(value.green(), 255u)),
            static_cast<int>(std::min(value.blue(), 255u)), static_cast<int>(std::min(value.alpha(), 255u)));
    };
    return std::array<Color, 3>{channel(color.base_color()), channel(color.sub_color_1()),
                                channel(color.sub_color_2())};
}

void ParkHandlerBase::LiftCreatures()
{
    LiftCreature(ParkDefines::ParkOperationCreatureType::Diz, true);
    LiftCreature(ParkDefines::ParkOperationCreatureType::Pomlet, true);
}

void ParkHandlerBase::ResetPosition()
{
    if (!selfPlayer || selfPlayer->RunningTaskExists() || !selfPlayer->InitialCreatureProperties())
        return;
    const auto& start = *selfPlayer->InitialCreatureProperties();
    LiftCreatures();
    selfPlayer->AddMoveTask(ParkDefines::ParkOperationCreatureType::Diz, start.HomPosition, start.HomDirection, {});
    selfPlayer->AddMoveTask(ParkDefines::ParkOperationCreatureType::Pomlet, start.PomletPosition, start.PomletDirection,
                            {this, [this] {
                                 MoveCreaturesToInitialPosition();
                                 OnFinishResetPosition();
                             }});
}

void ParkHandlerBase::UpdatePomletExp(IslandPomlet&, int, int)
{
    // TODO(park-rooms): the bio record of another player's creature shows its new level.
}

void ParkHandlerBase::OnPomletItemUpdated(ParkPomlet&)
{
    // TODO(park-rooms): a creature dressed in the park shows its new items to the room.
}

void ParkHandlerBase::TimeEquipChangeTimer()
{
    // Day and night: first after a random while, then every 40 seconds, the equipment follows the clock.
    const double first = 1.0 + Random::Shared().Range(0.0f, 39.0f);
    disposables.Add(Streams::Timer(first).Subscribe(this, [this] {
        CheckTimeOfDay();
        disposables.Add(Streams::Interval(40).Subscribe(this, [this](std::int64_t) { CheckTimeOfDay(); }));
    }));
}

void ParkHandlerBase::CheckTimeOfDay()
{
    const auto now = TimeUtility::GetDayOrNight(false, 6, 17) == ::chat_gen1_enum::NIGHT
                         ? ParkDefines::ObjectType::Night
                         : ParkDefines::ObjectType::Day;
    if (now != currentEquipType)
        ReLoadParkIslandEquipItems(false);
}

Task<> ParkHandlerBase::UploadThumbnailIfNeeded()
{
    // TODO(park-care): colours that change in the park upload the creature's new picture.
    co_return;
}

Task<std::string> ParkHandlerBase::UploadPomletThumbnail(Ref<PomletProperty>)
{
    // TODO(park-care): the creature's new picture.
    co_return std::string();
}

Ref<BioRecordPomletOwnerData> ParkHandlerBase::GetPomletOwnerData(const IslandPomlet&) const
{
    // TODO(park-rooms): the bio record of another player's creature.
    return nullptr;
}

Ref<const ::chatuser::PomletStatus> ParkHandlerBase::GetPomletStatus(const IslandPomlet& pomlet) const
{
    for (const Ref<ParkPlayer>& player : players)
        if (player->Pomlet().Get() == &pomlet && player->UserData())
            return Ref<const ::chatuser::PomletStatus>(&player->UserData()->pom_sts(), player->UserData().Holder());
    return nullptr;
}

std::string ParkHandlerBase::GetTaskQueueStateString() const
{
    std::ostringstream text;
    for (const Ref<ParkPlayer>& player : players)
        text << player->GetTaskQueueStateString() << "\n";
    return text.str();
}

} // namespace Verant::Pomlet::Park
