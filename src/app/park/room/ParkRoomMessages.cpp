#include "app/park/room/ParkRoomMessages.h"
#include "app/care/Verera.h"
#include "app/core/IQuestNoticeService.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/creatures/IslandHom.h"
#include "app/creatures/IslandPomlet.h"
#include "app/field/CellMap.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/chat/ChatMasterHandler.h"
#include "app/master/chat/ChatMessageMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/chat/ChatRoomHandler.h"
#include "app/park/log/ParkChatLogHandler.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/room/ParkRoomDolls.h"
#include "app/park/room/ParkRoomLooks.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "app/park/zodovodi/ParkAreaStateObjectHandler.h"
#include "app/park/zodovodi/ZodOvodiActionHandler.h"
#include "app/sound/ISoundHandler.h"
#include "app/sound/SoundTypes.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/layer/ApplicationService.h"
#include "chatgen1/system/masterdata.pb.h"
#include "common/common_pomlet.pb.h"
#include "engine/animation/Tweens.h"
#include "engine/render/SpriteRenderer.h"
#include "pomlet/pomlet.pb.h"

namespace Verant::Pomlet::Park {

namespace {

using ParkDefines::ParkOperationCreatureType;

/// How long the toast of the own creature's dd stays, and how long another's dd takes to fade.
constexpr float DdMessageSeconds = 3;
constexpr float VereraFadeSeconds = 0.5f;

/// A direction from another client, which names one of the two ways a figure can face or none.
std::optional<AvatarDef::Direction> DirectionOf(int value)
{
    if (value == static_cast<int>(AvatarDef::Direction::RIGHT_DOWN))
        return AvatarDef::Direction::RIGHT_DOWN;
    if (value == static_cast<int>(AvatarDef::Direction::LEFT_DOWN))
        return AvatarDef::Direction::LEFT_DOWN;
    return std::nullopt;
}

bool OnGrid(CellPosition cell)
{
    return cell.x >= 0 && cell.y >= 0 && cell.x < CellMap::MapWidth && cell.y < CellMap::MapHeight;
}

} // namespace

ParkRoomMessages::ParkRoomMessages(ParkHandlerBase& room) : room(&room)
{
    BindServices(room.AppHandlers());
}

ParkRoomMessages::~ParkRoomMessages() = default;

bool ParkRoomMessages::IsStillHere(const Ref<ParkPlayer>& player) const
{
    const Ref<ParkHandlerBase> here = room.Lock();
    return here && here->Players().Get(player->MyCode()) == player;
}

void ParkRoomMessages::UpdateExperience(IslandPomlet& pomlet, int level, int lifetimeTotal) const
{
    if (const Ref<ParkHandlerBase> here = room.Lock())
        here->Players().UpdateExperience(pomlet, level, lifetimeTotal);
}

void ParkRoomMessages::NoteNewComment() const
{
    const Ref<ParkHandlerBase> here = room.Lock();
    if (here && here->GetParkChatLogHandler())
        here->GetParkChatLogHandler()->AddNewComment(here->RoomId(), true);
}

void ParkRoomMessages::OnJoinMessageReceived(const ParkChatRoomJoinMessage& message)
{
    OnJoin(Ref<const ParkChatRoomJoinMessage>(&message)).Forget();
}

Task<> ParkRoomMessages::OnJoin(Ref<const ParkChatRoomJoinMessage> message)
{
    const std::string mycode = message->Mycode;
    const Ref<ParkHandlerBase> here = room.Lock();
    if (!here)
        co_return;
    here->Dolls().Remove(mycode, true);
    std::optional<ParkPlayerCreatureProperties> remembered;
    if (const Ref<ParkPlayer> existing = here->Players().Get(mycode)) {
        remembered = existing->InitialCreatureProperties();
        here->Players().Remove(mycode, true);
    }
    const Ref<ParkPlayer> arriving = here->Players().AddOther(mycode, true);
    if (!arriving)
        co_return;
    // Where it stood before is only a start: the place it tells on coming in again is where it goes.
    if (remembered)
        here->Players().ExpectPlaceTold(mycode);
    const auto look = co_await here->Looks().RequestUser(mycode);
    if (!look) {
        ForgetUnseen(arriving);
        co_return;
    }
    if (!IsStillHere(arriving))
        co_return;
    here->Players().SetUpOther(look, true).Forget();
    // A place told while the look was on its way is newer than the one remembered, which would put the player back.
    if (const Ref<ParkPlayer> player = here->Players().Get(mycode);
        remembered && player && !player->InitialCreatureProperties())
        player->SetInitialProperties(*remembered);
    const Ref<ParkPlayer>& self = here->Players().Self();
    const Ref<ChatRoomHandler>& chatRoom = here->GetChatRoomHandler();
    if (mycode != UserModel().Account().Mycode() && !message->WithoutInitializeMessage && self && chatRoom) {
        // The newcomer learns where the player's figures stand now.
        if (here->CreatureExists(*self))
            chatRoom->SendInit(self->GetCurrentCreatureProperties().ToJson(), false);
        else if (self->InitialCreatureProperties())
            chatRoom->SendInit(self->InitialCreatureProperties()->ToJson(), false);
    }
    NoteNewComment();
}

void ParkRoomMessages::OnLeaveMessageReceived(const ParkChatRoomLeaveMessage& message)
{
    const Ref<ParkHandlerBase> here = room.Lock();
    if (!here || message.Mycode == UserModel().Account().Mycode())
        return;
    // A leaver's secret-room key goes with the leaver.
    if (message.Kind == ZodOvodiActionDefines::KeyZodOvodiAbt && message.EntryId && here->GetAreaStateObjectHandler())
        here->GetAreaStateObjectHandler()->RemoveObject(*message.EntryId);
    // One who is not in the room but for the dolls of a kept place, and names none, has given the place up: the dolls
    // go. A goodbye that names dolls is the stepping out that put them up.
    if (!here->Players().Exists(message.Mycode) && (message.HomDollId < 1 || message.PomletDollId < 1))
        here->Dolls().Remove(message.Mycode, true);
    here->Players().Remove(message.Mycode, message.HomDollId, message.PomletDollId, false);
}

void ParkRoomMessages::OnCreatureMoveMessageReceived(const ParkChatRoomCreatureMoveMessage& message)
{
    const Ref<ParkHandlerBase> here = room.Lock();
    const Ref<ParkPlayer> player = here ? here->Players().Get(message) : nullptr;
    const auto direction = DirectionOf(message.Direction);
    // A cell off the grid or a facing that names none comes from a client that is not to be trusted.
    if (!player || !direction || !OnGrid(message.Position))
        return;
    const bool hom = message.CreatureType == ParkOperationCreatureType::Diz;
    if (hom && here->GetZodOvodiActionHandler())
        here->GetZodOvodiActionHandler()->OnLiftHom(*player);
    player->AddMoveTask(message.CreatureType, message.Position, *direction,
                        {this, [this, hom, weak = Weak<ParkPlayer>(player)] {
                             const Ref<ParkHandlerBase> moving = room.Lock();
                             const Ref<ParkPlayer> moved = weak.Lock();
                             if (hom && moved && moving && moving->GetZodOvodiActionHandler())
                                 moving->GetZodOvodiActionHandler()->OnReleaseHom(*moved);
                         }});
}

void ParkRoomMessages::OnCreatureInitMessageReceived(const ParkChatRoomCreatureInitializeMessage& message)
{
    OnCreatureInit(Ref<const ParkChatRoomCreatureInitializeMessage>(&message)).Forget();
}

Task<> ParkRoomMessages::OnCreatureInit(Ref<const ParkChatRoomCreatureInitializeMessage> message)
{
    const Ref<ParkHandlerBase> here = room.Lock();
    if (!here)
        co_return;
    const auto properties = ParkPlayerCreatureProperties::CreateFromJson(message->Mycode, message->ActM);
    if (!here->IsValidHomPosition(properties.HomPosition) || !OnGrid(properties.PomletPosition))
        co_return;
    // The own pair landed before the others told where they stand, and may have landed on this one.
    if (message->Mycode != UserModel().Account().Mycode())
        here->StepAsideFrom(properties.HomPosition);
    if (const Ref<ParkPlayer> player = here->Players().Get(message->Mycode)) {
        // Where the room lost sight of a player that stands in view, it walks there as its moves would have, takes
        // the sizes it has now, and the tricks cast on it meanwhile run on it too.
        if (here->Players().TakePlaceTold(message->Mycode) && player->IsAppeared() && !player->Self()) {
            here->WalkToToldPlace(message->Mycode, properties.HomPosition, properties.HomDirection,
                                  properties.PomletPosition, properties.PomletDirection);
            player->Scale(ParkOperationCreatureType::Diz, properties.HomScale, true, {});
            player->Scale(ParkOperationCreatureType::Pomlet, properties.PomletScale, true, {});
            if (const Ref<ZodOvodiActionHandler>& tricks = here->GetZodOvodiActionHandler())
                tricks->ResumeTricksOf(*player, properties.ZodOvodiActionParametersList);
        }
        player->SetInitialProperties(properties);
        co_return;
    }
    const Ref<ParkPlayer> player = here->Players().AddOther(message->Mycode, true);
    if (!player)
        co_return;
    player->SetInitialProperties(properties);
    const auto look = co_await here->Looks().RequestUser(message->Mycode);
    if (!look)
        ForgetUnseen(player);
    else if (IsStillHere(player))
        here->Players().SetUpOther(look, true).Forget();
}

void ParkRoomMessages::ForgetUnseen(const Ref<ParkPlayer>& player)
{
    // Nothing can be shown of a player without a look: the room lets it go, so that the room found again, or the
    // player's next message, brings the player in, where a player listed with nothing to show would stay unseen. One
    // that the room found again has given a look meanwhile stays.
    const Ref<ParkHandlerBase> here = room.Lock();
    if (here && IsStillHere(player) && !player->UserData())
        here->Players().Remove(player->MyCode(), false);
}

void ParkRoomMessages::OnCreatureLiftMessageReceived(const ParkChatRoomCreatureLiftMessage& message)
{
    const Ref<ParkHandlerBase> here = room.Lock();
    if (const Ref<ParkPlayer> player = here ? here->Players().Get(message) : nullptr)
        player->AddLiftTask(message.CreatureType);
}

void ParkRoomMessages::OnPhraseMessageReceived(const ParkChatRoomPhraseMessage& message)
{
    NoteNewComment();
    const Ref<ParkHandlerBase> here = room.Lock();
    const auto phrase = ChatMaster().ChatMessage().GetMessageTemplate(message.MessageId);
    if (const Ref<ParkPlayer> player = here ? here->Players().Get(message) : nullptr; phrase && player)
        player->AddTextMessageTask(phrase->msg_nm(), true);
}

void ParkRoomMessages::OnTextMessageReceived(const ParkChatRoomTextMessage& message)
{
    NoteNewComment();
    const Ref<ParkHandlerBase> here = room.Lock();
    if (!here)
        return;
    // A planted word that goes off is still said, in a balloon that keeps quiet under the bang, as on the meadow.
    const Ref<ZodOvodiActionHandler>& tricks = here->GetZodOvodiActionHandler();
    const bool bomb = tricks && tricks->CheckWordsBomb(message.Mycode, message.Text);
    if (const Ref<ParkPlayer> player = here->Players().Get(message))
        player->AddTextMessageTask(message.Text, !bomb);
}

void ParkRoomMessages::OnDeleteTextMessageReceived(const ParkChatRoomDeleteTextMessage& message)
{
    const Ref<ParkHandlerBase> here = room.Lock();
    if (here && here->GetParkChatLogHandler())
        here->GetParkChatLogHandler()->DeleteCommentLocally(message.CommentId(), message.Mycode);
}

void ParkRoomMessages::OnWritingMessageReceived(const ParkChatRoomWritingMessage& message)
{
    const Ref<ParkHandlerBase> here = room.Lock();
    if (!here || message.Mycode == UserModel().Account().Mycode())
        return;
    if (const Ref<ParkPlayer> player = here->Players().Get(message))
        player->AddWritingTask(message.Writing);
}

void ParkRoomMessages::OnFeedMessageReceived(const ParkChatRoomFeedMessage& message)
{
    const Ref<ParkHandlerBase> here = room.Lock();
    const Ref<ParkPlayer> player = here ? here->Players().Get(message) : nullptr;
    if (!player)
        return;
    if (message.IsBegin) {
        if (player->Ready())
            player->AddFeedTask(nullptr, {});
        return;
    }
    player->UpdatePomletColor(message.Colors);
    player->UpdatePomletSatiation(message.Satiation);
    player->UpdatePomletSize(message.Size, here->CreatureScale());
    const Ref<IslandPomlet> pomlet = player->Pomlet();
    if (!player->Self() && pomlet && message.Level >= 1 && message.LifetimeTotal >= 1)
        UpdateExperience(*pomlet, message.Level, message.LifetimeTotal);
    if (pomlet && message.IsLevelUp && message.Level >= 1)
        pomlet->ShowLevelUp(message.Level);
}

void ParkRoomMessages::OnShowerMessageReceived(const ParkChatRoomShowerMessage& message)
{
    const Ref<ParkHandlerBase> here = room.Lock();
    const Ref<ParkPlayer> player = here ? here->Players().Get(message) : nullptr;
    if (!player)
        return;
    player->AddShowerTask({this, [this, weak = Weak<ParkPlayer>(player), isLevelUp = message.IsLevelUp,
                                  level = message.Level, lifetimeTotal = message.LifetimeTotal] {
                               const Ref<ParkPlayer> player = weak.Lock();
                               if (!player)
                                   return;
                               const Ref<IslandPomlet> pomlet = player->Pomlet();
                               if (player->Self()) {
                                   LayerHandler().AddToast(Localize("気になる匂いがとれました"));
                               } else if (pomlet && level >= 1 && lifetimeTotal >= 1) {
                                   UpdateExperience(*pomlet, level, lifetimeTotal);
                               }
                               if (pomlet && isLevelUp && level >= 1)
                                   pomlet->ShowLevelUp(level);
                           }});
}

void ParkRoomMessages::OnPoopMessageReceived(const ParkChatRoomPoopMessage& message)
{
    const Ref<ParkHandlerBase> here = room.Lock();
    const Ref<ParkPlayer> player = here ? here->Players().Get(message) : nullptr;
    if (!player || !player->Ready())
        return;
    const auto dropped = std::make_shared<Ref<Verera>>();
    // What the creature's animation and its droppings hold on to keeps no player alive that has gone.
    const Weak<ParkPlayer> weak(player);
    player->AddPoopTask(message.Dd, message.HasTrouble,
                        {this,
                         [this, weak, dd = message.Dd, isLevelUp = message.IsLevelUp, level = message.Level,
                          lifetimeTotal = message.LifetimeTotal] {
                             const Ref<ParkPlayer> player = weak.Lock();
                             if (!player)
                                 return;
                             const Ref<IslandPomlet> pomlet = player->Pomlet();
                             if (player->Self()) {
                                 if (dd >= 1)
                                     ShowGetDdMessage(dd, DdMessageSeconds);
                             } else if (pomlet && level >= 1 && lifetimeTotal >= 1) {
                                 UpdateExperience(*pomlet, level, lifetimeTotal);
                             }
                             if (pomlet && isLevelUp && level >= 1)
                                 pomlet->ShowLevelUp(level);
                         }},
                        {this, [dropped](Ref<Verera> verera) { *dropped = std::move(verera); }},
                        {this, [this, weak, dropped] {
                             const Ref<ParkHandlerBase> landed = room.Lock();
                             const Ref<ParkPlayer> player = weak.Lock();
                             const Ref<Verera> verera = *dropped;
                             if (!landed || !player || !verera)
                                 return;
                             landed->GetSoundHandler().PlaySystemSe(SeType::DDGet);
                             // The own dd flies into the header piece by piece; another's fades where it lies.
                             if (player->Self()) {
                                 const auto pieces = verera->GetVereraSpriteList();
                                 verera->GetNode().Destroy();
                                 if (const Ref<GlobalHeader> header = landed->GetGlobalHeader())
                                     header->GetVerera(pieces);
                                 return;
                             }
                             const Ref<Node> heap(&verera->GetNode());
                             std::optional<Tween> last;
                             for (const Ref<SpriteRenderer>& piece : verera->GetVereraSpriteList())
                                 if (piece)
                                     last = Tweens::Fade(piece, 0, VereraFadeSeconds);
                             if (last)
                                 last->OnComplete(heap.Get(), [heap] { heap->Destroy(); });
                             else
                                 heap->Destroy();
                         }});
}

void ParkRoomMessages::OnZodOvodiMessageReceived(const ParkChatRoomZodOvodiMessage& message)
{
    const Ref<ParkHandlerBase> here = room.Lock();
    if (here && here->GetZodOvodiActionHandler())
        here->GetZodOvodiActionHandler()->OnZodOvodiMessageReceived(message.Mycode, message.ActM);
}

void ParkRoomMessages::OnZodOvodiReactionMessageReceived(const ParkChatRoomZodOvodiReactionMessage& message)
{
    const Ref<ParkHandlerBase> here = room.Lock();
    if (here && here->GetZodOvodiActionHandler())
        here->GetZodOvodiActionHandler()->OnReactionMessageReceived(message.Mycode, message.ActM);
}

void ParkRoomMessages::QuestProgressMessageReceive(const ParkChatRoomQuestProgressMessage& message)
{
    Service().QuestNotice().QuestProgressToast(
        {.quest_id = message.QuestId, .task_id = message.TaskId, .before_count = message.BeforeCount});
}

void ParkRoomMessages::OnObjectPickupMessageReceived(const ParkChatRoomObjectPickupMessage& message)
{
    // What another player picked up leaves the room; the own pick-up removes its object when its answer comes.
    const Ref<ParkHandlerBase> here = room.Lock();
    if (here && message.Mycode != UserModel().Account().Mycode() && here->GetAreaStateObjectHandler())
        here->GetAreaStateObjectHandler()->RemoveObject(message.EntryId);
}

} // namespace Verant::Pomlet::Park
