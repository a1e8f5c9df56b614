// What the room does with each message it hears, and how the player's own acts go out to the others.

#include "app/park/ParkHandlerBase.h"
#include "app/care/Verera.h"
#include "app/core/AbstractHandler.h"
#include "app/core/IQuestNoticeService.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/creatures/IslandPomlet.h"
#include "app/field/CellMap.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/chat/ChatMasterHandler.h"
#include "app/master/chat/ChatMessageMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/park/chat/ChatRoomHandler.h"
#include "app/park/log/ParkChatLogHandler.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/room/ParkRoomDolls.h"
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
    // The number is compared with the two facings and not cast, so an integer outside them ends as
    // nullopt and cannot travel on as a Direction that the figure code has no case for.
    if (value == static_cast<int>(AvatarDef::Direction::RIGHT_DOWN))
        return AvatarDef::Direction::RIGHT_DOWN;
    if (value == static_cast<int>(AvatarDef::Direction::LEFT_DOWN))
        return AvatarDef::Direction::LEFT_DOWN;
    return std::nullopt;
}

// Both bounds count from zero: x equal to MapWidth is already off the grid, MapWidth - 1 is the
// last column, and the same holds for y and MapHeight. The move and init handlers ask this before
// a position from a message reaches a player.
bool OnGrid(CellPosition cell)
{
    return cell.x >= 0 && cell.y >= 0 && cell.x < CellMap::MapWidth && cell.y < CellMap::MapHeight;
}

/// The creature's three colours, white where it has fewer.
std::array<Color, 3> ColorsOf(const std::vector<Color>& colors)
{
    // The array has to be filled with default colours first, since the loop stops at the shorter
    // of the two lengths. With two colours given, slots 0 and 1 are copied and slot 2 keeps its
    // default; with four given, the fourth is dropped.
    std::array<Color, 3> three{};
    for (std::size_t index = 0; index < three.size() && index < colors.size(); ++index)
        three[index] = colors[index];
    return three;
}

/// Whether the room still holds this very player: one may leave, or the room be left, while a look is on its way.
bool IsStillHere(const ParkHandlerBase& room, const Ref<ParkPlayer>& player)
{
    // Identity is compared, not the code alone: somebody who left and came back during a wait has
    // the same code but a new ParkPlayer, and the coroutine that began with the old one must not
    // go on with it.
    return room.GetPlayer(player->MyCode()) == player;
}

} // namespace

void ParkHandlerBase::OnJoinMessageReceived(const ParkChatRoomJoinMessage& message)
{
    // The message is wrapped in a Ref because OnJoin reads it again after its co_await, when this
    // handler has long returned.
    OnJoin(Ref<const ParkChatRoomJoinMessage>(&message)).Forget();
}

// Brings a player in, in two halves around the request for the look. The player is listed before
// the request, so messages that arrive during the wait already find somebody to act on. After it,
// the list has to be checked again, because the room may have changed meanwhile.
Task<> ParkHandlerBase::OnJoin(Ref<const ParkChatRoomJoinMessage> message)
{
    const std::string mycode = message->Mycode;
    dolls->Remove(mycode, true);
    // A player already listed is replaced by a fresh one. The initial properties, where the
    // figures should stand, are taken out before RemovePlayer drops the old object and are given
    // to the new one once its look is there.
    std::optional<ParkPlayerCreatureProperties> remembered;
    if (const Ref<ParkPlayer> existing = GetPlayer(mycode)) {
        remembered = existing->InitialCreatureProperties();
        RemovePlayer(mycode, true);
    }
    const Ref<ParkPlayer> arriving = AddOtherPlayer(mycode, true);
    const auto look = co_await RequestChatUser(mycode);
    if (!look) {
        // Without a look the join ends here: no init is sent back and the log is not told of a new
        // comment.
        ForgetUnseen(arriving);
        co_return;
    }
    // Another join or a leave during the wait has put a different player, or none, under this
    // code. Whatever made that change looks after its own player, so this run stops.
    if (!IsStillHere(*this, arriving))
        co_return;
    SetupOtherPlayer(look, true).Forget();
    // The player is looked up again by code, so the remembered properties go to whoever the room
    // lists once the setup has been started.
    if (const Ref<ParkPlayer> player = GetPlayer(mycode); remembered && player)
        player->SetInitialProperties(*remembered);
    // The answer goes out only for somebody else's join, only if the message does not ask to leave
    // it out, and only when there is an own player and a chat room to send through.
    if (mycode != UserModel().Account().Mycode() && !message->WithoutInitializeMessage && selfPlayer &&
        chatRoomHandler) {
        // The newcomer learns where the player's figures stand now.
        if (CreatureExists(*selfPlayer))
            chatRoomHandler->SendInit(selfPlayer->GetCurrentCreatureProperties().ToJson(), false);
        else if (selfPlayer->InitialCreatureProperties())
            chatRoomHandler->SendInit(selfPlayer->InitialCreatureProperties()->ToJson(), false);
    }
    if (parkChatLogHandler)
        parkChatLogHandler->AddNewComment(chatRoomHandler ? chatRoomHandler->RoomId() : std::string(), true);
}

void ParkHandlerBase::OnLeaveMessageReceived(const ParkChatRoomLeaveMessage& message)
{
    // The echo of the own leave is dropped, so the own player is not taken out of the list by a
    // message.
    if (message.Mycode == UserModel().Account().Mycode())
        return;
    // A leaver's secret-room key goes with the leaver.
    if (message.Kind == ZodOvodiActionDefines::KeyZodOvodiAbt && message.EntryId && areaStateObjectHandler)
        areaStateObjectHandler->RemoveObject(*message.EntryId);
    // The two doll ids from the message are handed on, so RemovePlayer knows which dolls belong to
    // the leaver's two figures.
    RemovePlayer(message.Mycode, message.HomDollId, message.PomletDollId, false);
}

// Queues another figure's move as a task of its player. For the Diz figure the trick handler is
// told twice, of the lift now and of the release when the move task calls back.
void ParkHandlerBase::OnCreatureMoveMessageReceived(const ParkChatRoomCreatureMoveMessage& message)
{
    const Ref<ParkPlayer> player = GetPlayer(message);
    const auto direction = DirectionOf(message.Direction);
    // A cell off the grid or a facing that names none comes from a client that is not to be trusted.
    if (!player || !direction || !OnGrid(message.Position))
        return;
    const bool hom = message.CreatureType == ParkOperationCreatureType::Diz;
    // The lift must be reported before the task is queued, so that the trick handler hears of lift
    // and release in that order.
    if (hom && zodOvodiActionHandler)
        zodOvodiActionHandler->OnLiftHom(*player);
    // The callback holds the player weakly: one who has left by the time the move ends is not kept
    // alive by it, and the release is then not reported.
    player->AddMoveTask(message.CreatureType, message.Position, *direction,
                        {this, [this, hom, weak = Weak<ParkPlayer>(player)] {
                             if (const Ref<ParkPlayer> moved = weak.Lock(); hom && moved && zodOvodiActionHandler)
                                 zodOvodiActionHandler->OnReleaseHom(*moved);
                         }});
}

void ParkHandlerBase::OnCreatureInitMessageReceived(const ParkChatRoomCreatureInitializeMessage& message)
{
    OnCreatureInit(Ref<const ParkChatRoomCreatureInitializeMessage>(&message)).Forget();
}

// Takes the place of the sender's figures from JSON. A listed player only has its initial
// properties replaced; an unknown sender is added and given a look as in OnJoin, but without an
// answer or a log entry.
Task<> ParkHandlerBase::OnCreatureInit(Ref<const ParkChatRoomCreatureInitializeMessage> message)
{
    const auto properties = ParkPlayerCreatureProperties::CreateFromJson(message->Mycode, message->ActM);
    // Both positions are checked before the list is touched, so one bad position throws the whole
    // message away and no player is added for it.
    if (!IsValidHomPosition(properties.HomPosition) || !OnGrid(properties.PomletPosition))
        co_return;
    if (const Ref<ParkPlayer> player = GetPlayer(message->Mycode)) {
        player->SetInitialProperties(properties);
        co_return;
    }
    const Ref<ParkPlayer> player = AddOtherPlayer(message->Mycode, true);
    // The properties are set before the look is requested, so they are in place when
    // SetupOtherPlayer starts to build the figures.
    player->SetInitialProperties(properties);
    const auto look = co_await RequestChatUser(message->Mycode);
    // A failed request goes through ForgetUnseen. A successful one is used only if this same
    // player is still listed; otherwise the look is dropped.
    if (!look)
        ForgetUnseen(player);
    else if (IsStillHere(*this, player))
        SetupOtherPlayer(look, true).Forget();
}

void ParkHandlerBase::ForgetUnseen(const Ref<ParkPlayer>& player)
{
    // Nothing can be shown of a player without a look: the room lets it go, so that the room found again, or the
    // player's next message, brings the player in, where a player listed with nothing to show would stay unseen. One
    // that the room found again has given a look meanwhile stays.
    if (IsStillHere(*this, player) && !player->UserData())
        RemovePlayer(player->MyCode(), false);
}

void ParkHandlerBase::OnCreatureLiftMessageReceived(const ParkChatRoomCreatureLiftMessage& message)
{
    // A message from somebody the room does not list is dropped, here and in the handlers below
    // that look the sender up.
    if (const Ref<ParkPlayer> player = GetPlayer(message))
        player->AddLiftTask(message.CreatureType);
}

// A phrase travels as the id of a template, and the words come from this client's own master data.
void ParkHandlerBase::OnPhraseMessageReceived(const ParkChatRoomPhraseMessage& message)
{
    if (parkChatLogHandler)
        parkChatLogHandler->AddNewComment(chatRoomHandler ? chatRoomHandler->RoomId() : std::string(), true);
    // An id without a template gives no balloon, although the log has already been told of a new
    // comment.
    const auto phrase = ChatMaster().ChatMessage().GetMessageTemplate(message.MessageId);
    if (const Ref<ParkPlayer> player = GetPlayer(message); phrase && player)
        player->AddTextMessageTask(phrase->msg_nm(), true);
}

void ParkHandlerBase::OnTextMessageReceived(const ParkChatRoomTextMessage& message)
{
    // The log is told before the bomb check, so a text that sets off a bomb still counts as a
    // comment there.
    if (parkChatLogHandler)
        parkChatLogHandler->AddNewComment(chatRoomHandler ? chatRoomHandler->RoomId() : std::string(), true);
    // A planted word that goes off is said by the bomb, not by a balloon.
    if (zodOvodiActionHandler && zodOvodiActionHandler->CheckWordsBomb(message.Mycode, message.Text))
        return;
    if (const Ref<ParkPlayer> player = GetPlayer(message))
        player->AddTextMessageTask(message.Text, true);
}

// Only the comment log is touched; a balloon already queued for the text is left to its player.
void ParkHandlerBase::OnDeleteTextMessageReceived(const ParkChatRoomDeleteTextMessage& message)
{
    if (parkChatLogHandler)
        parkChatLogHandler->DeleteCommentLocally(message.CommentId(), message.Mycode);
}

void ParkHandlerBase::OnWritingMessageReceived(const ParkChatRoomWritingMessage& message)
{
    // The own writing state also comes back as a message; it is dropped, so no writing task is
    // added for the own player here.
    if (message.Mycode == UserModel().Account().Mycode())
        return;
    if (const Ref<ParkPlayer> player = GetPlayer(message))
        player->AddWritingTask(message.Writing);
}

// A feeding comes as two messages. The first has IsBegin set and starts the animation. The second
// carries the results (colours, satiation, size, level), which are applied at once and not queued
// behind the animation.
void ParkHandlerBase::OnFeedMessageReceived(const ParkChatRoomFeedMessage& message)
{
    const Ref<ParkPlayer> player = GetPlayer(message);
    if (!player)
        return;
    if (message.IsBegin) {
        // The begin message carries neither an effect nor anybody waiting for the end, hence the
        // null effect and the empty callback. A player who is not ready skips the animation but
        // still takes the results that follow.
        if (player->Ready())
            player->AddFeedTask(nullptr, {});
        return;
    }
    player->UpdatePomletColor(message.Colors);
    player->UpdatePomletSatiation(message.Satiation);
    player->UpdatePomletSize(message.Size, CreatureScale());
    const Ref<IslandPomlet> pomlet = player->Pomlet();
    // Experience is written only to other players' creatures, and only from real values. With
    // Level 5 and LifetimeTotal 0 the experience stays as it is, while a level-up in the same
    // message is still shown as 5.
    if (!player->Self() && pomlet && message.Level >= 1 && message.LifetimeTotal >= 1)
        UpdatePomletExp(*pomlet, message.Level, message.LifetimeTotal);
    if (pomlet && message.IsLevelUp && message.Level >= 1)
        pomlet->ShowLevelUp(message.Level);
}

void ParkHandlerBase::OnShowerMessageReceived(const ParkChatRoomShowerMessage& message)
{
    const Ref<ParkPlayer> player = GetPlayer(message);
    if (!player)
        return;
    // What follows the shower waits for the task's callback. The values are copied out of the
    // message, which is only borrowed for this call, and the player is held weakly in case it
    // leaves before the shower ends.
    player->AddShowerTask({this, [this, weak = Weak<ParkPlayer>(player), isLevelUp = message.IsLevelUp,
                                  level = message.Level, lifetimeTotal = message.LifetimeTotal] {
                               const Ref<ParkPlayer> player = weak.Lock();
                               if (!player)
                                   return;
                               const Ref<IslandPomlet> pomlet = player->Pomlet();
                               // The own player gets the toast and the quest check here, and no
                               // experience from the message; for others it is the other way
                               // round.
                               if (player->Self()) {
                                   LayerHandler().AddToast(Localize("気になる匂いがとれました"));
                                   Service().QuestNotice().CheckProgress(false);
                               } else if (pomlet && level >= 1 && lifetimeTotal >= 1) {
                                   UpdatePomletExp(*pomlet, level, lifetimeTotal);
                               }
                               if (pomlet && isLevelUp && level >= 1)
                                   pomlet->ShowLevelUp(level);
                           }});
}

// Queues the animation with three callbacks: one for the toast, quests and level, one that
// receives the heap, and one that collects or clears it. Unlike the shower, the whole message is
// dropped when the player is not ready.
void ParkHandlerBase::OnPoopMessageReceived(const ParkChatRoomPoopMessage& message)
{
    const Ref<ParkPlayer> player = GetPlayer(message);
    if (!player || !player->Ready())
        return;
    // Shared between two callbacks: the second writes the heap into it and the third reads it. A
    // plain local would be gone by then, and a copy captured by value would stay empty in the
    // third.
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
                                 Service().QuestNotice().CheckProgress(false);
                                 // A dd of 0 shows no toast; from 1 on, the amount is named for
                                 // DdMessageSeconds.
                                 if (dd >= 1)
                                     ShowGetDdMessage(dd, DdMessageSeconds);
                             } else if (pomlet && level >= 1 && lifetimeTotal >= 1) {
                                 UpdatePomletExp(*pomlet, level, lifetimeTotal);
                             }
                             if (pomlet && isLevelUp && level >= 1)
                                 pomlet->ShowLevelUp(level);
                         }},
                        {this, [dropped](Ref<Verera> verera) { *dropped = std::move(verera); }},
                        {this, [this, weak, dropped] {
                             const Ref<ParkPlayer> player = weak.Lock();
                             const Ref<Verera> verera = *dropped;
                             // Nothing is collected if the player has left or no heap was ever
                             // handed over, so the sound stays silent too.
                             if (!player || !verera)
                                 return;
                             GetSoundHandler().PlaySystemSe(SeType::DDGet);
                             // The own dd flies into the header piece by piece; another's fades where it lies.
                             if (player->Self()) {
                                 // The list of pieces is fetched before the node is destroyed,
                                 // because the header still needs them for the flight afterwards.
                                 const auto pieces = verera->GetVereraSpriteList();
                                 verera->GetNode().Destroy();
                                 if (header)
                                     header->GetVerera(pieces);
                                 return;
                             }
                             // The Ref is captured by the completion callback below and keeps the
                             // node until the fade is over.
                             const Ref<Node> heap(&verera->GetNode());
                             // All pieces fade for the same time, so the tween started last can
                             // stand for the whole heap. Of three pieces with the third null, the
                             // second's tween is the one that destroys the node. With no piece at
                             // all there is no tween to wait for, and the node goes at once.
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

void ParkHandlerBase::OnZodOvodiMessageReceived(const ParkChatRoomZodOvodiMessage& message)
{
    // The payload is passed on as it came; reading it is left to the trick handler, here and for
    // reactions.
    if (zodOvodiActionHandler)
        zodOvodiActionHandler->OnZodOvodiMessageReceived(message.Mycode, message.ActM);
}

void ParkHandlerBase::OnZodOvodiReactionMessageReceived(const ParkChatRoomZodOvodiReactionMessage& message)
{
    if (zodOvodiActionHandler)
        zodOvodiActionHandler->OnReactionMessageReceived(message.Mycode, message.ActM);
}

void ParkHandlerBase::QuestProgressMessageReceive(const ParkChatRoomQuestProgressMessage& message)
{
    Service().QuestNotice().QuestProgressToast(
        {.quest_id = message.QuestId, .task_id = message.TaskId, .before_count = message.BeforeCount});
}

void ParkHandlerBase::OnObjectPickupMessageReceived(const ParkChatRoomObjectPickupMessage& message)
{
    // What another player picked up leaves the room; the own pick-up removes its object when its answer comes.
    if (message.Mycode != UserModel().Account().Mycode() && areaStateObjectHandler)
        areaStateObjectHandler->RemoveObject(message.EntryId);
}

void ParkHandlerBase::SendTemplateMessage(int templateId)
{
    if (chatRoomHandler)
        chatRoomHandler->SendPhrase(templateId);
}

// Says a text in the room or, with a targetMycode, sends it as a reply. The caller hears of each
// outcome through onResult: true with an empty string, or false with a message to show.
void ParkHandlerBase::SendTextMessage(std::string message, Callback<void(bool, std::string)> onResult,
                                      const std::string& targetMycode)
{
    // A text that is a trick's command casts the trick instead, and is not said.
    if (targetMycode.empty() && zodOvodiActionHandler && zodOvodiActionHandler->ActivateZodOvodiByCommand(message)) {
        onResult(true, std::string());
        return;
    }
    if (!chatRoomHandler) {
        // With no chat room there is nobody to answer, so the caller gets the time-out message at
        // once.
        onResult(false, GetChatErrorMessage(ParkDefines::TimeOutErrorCode));
        return;
    }
    const bool isReply = !targetMycode.empty();
    // The receiver travels inside the text, after a comma: "hi" for the target "abc" is sent as
    // "hi,abc". The isReply flag is sent with it, which tells such a text from one that merely
    // contains a comma.
    if (isReply)
        message += "," + targetMycode;
    chatRoomHandler->SendTextMessage(std::move(message),
                                     {this,
                                      [onResult](bool success, const ChatRoomHandler::Message& answer) {
                                          onResult(success, success ? std::string() : GetErrorMessage(answer.Get()));
                                      }},
                                     isReply);
}

void ParkHandlerBase::DeleteTextMessage(std::string commentId)
{
    if (chatRoomHandler)
        chatRoomHandler->SendDeleteTextMessage(std::move(commentId));
}

// Sends the own writing state out; the handler for the received message is
// OnWritingMessageReceived, which ignores the own code.
void ParkHandlerBase::OnWritingMessage(bool writing)
{
    if (chatRoomHandler)
        chatRoomHandler->SendWriting(writing);
}

// Nothing is played here. The animation is queued in OnShowerMessageReceived, which has a branch
// of its own for the own player.
void ParkHandlerBase::PlayShower(bool isLevelUp, int level, int lifetimeTotal)
{
    if (chatRoomHandler)
        chatRoomHandler->SendShower(isLevelUp, level, lifetimeTotal);
}

// Sends only the amount and the trouble flag out of toiletInfo, along with the level values. As
// with the shower, animation and toast belong to the handler of the received message.
void ParkHandlerBase::ExcreteVerera(const ::pomlet::ToiletInfo& toiletInfo, bool isLevelUp, int level,
                                    int lifetimeTotal)
{
    if (chatRoomHandler)
        chatRoomHandler->SendPoop(static_cast<int>(toiletInfo.excreted_dd()), toiletInfo.toilet_trouble(), isLevelUp,
                                  level, lifetimeTotal);
}

void ParkHandlerBase::PlayFeedAction(Ref<IslandPomlet>, Ref<const ::item::FeedEffectData> effect, Callback<> onFinish,
                                     bool)
{
    // The own creature eats from the local call, with the real effect and callback; the others
    // learn only that a feeding has begun, and their clients queue it without an effect.
    if (selfPlayer)
        selfPlayer->AddFeedTask(std::move(effect), std::move(onFinish));
    if (chatRoomHandler)
        chatRoomHandler->SendFeedBegin();
}

// Second half of a feeding: it sends the results that OnFeedMessageReceived applies when IsBegin
// is not set.
void ParkHandlerBase::CompleteFeed(Ref<IslandPomlet> pomlet, bool isLevelUp, int level, int lifetimeTotal,
                                   const std::string& /*mysteryFeedId*/, bool /*isPomletColorChanged*/)
{
    // Quest progress is checked before the early returns, so a feeding counts even when there is
    // no creature or chat room to tell others about.
    Service().QuestNotice().CheckProgress(false);
    Service().QuestNotice().CheckBeginnerQuestProgress();
    if (!pomlet || !chatRoomHandler)
        return;
    const Ref<PomletProperty> property = UserModel().Account().GetPomletProperty(pomlet->PomletUid());
    if (!property)
        return;
    // Satiation, colours and size are read from the account's property at this moment, so the
    // account has to be up to date before this is called.
    chatRoomHandler->SendFeedEnd(property->FeedInfo().satiation(), ColorsOf(property->Colors()), isLevelUp, level,
                                 lifetimeTotal, property->SizeInfo().size());
}

void ParkHandlerBase::MoveCreature(const IslandPomlet& pomlet)
{
    // The last argument is notSendSelf: the own figure already stands on this cell, and its cell
    // and facing are read from it now.
    MoveCreature(ParkOperationCreatureType::Pomlet, pomlet.GetCellPosition(), pomlet.GetDirection(), true);
}

void ParkHandlerBase::MoveCreature(const IslandHom& hom)
{
    MoveCreature(ParkOperationCreatureType::Diz, hom.GetCellPosition(), hom.GetDirection(), true);
}

void ParkHandlerBase::MoveCreature(ParkOperationCreatureType creatureType, CellPosition cellPosition,
                                   AvatarDef::Direction direction, bool notSendSelf)
{
    if (chatRoomHandler)
        chatRoomHandler->SendCreatureMoveMessage(creatureType, cellPosition, direction, notSendSelf);
}

void ParkHandlerBase::LiftCreature(ParkOperationCreatureType creatureType, bool notSendSelf)
{
    if (chatRoomHandler)
        chatRoomHandler->SendCreatureLift(creatureType, notSendSelf);
}

// Sends the others two things for each own figure that exists: its present cell, then the default
// scale. It moves nothing on this client, so the figures must already be back when it is called.
void ParkHandlerBase::MoveCreaturesToInitialPosition()
{
    if (!selfPlayer || !chatRoomHandler)
        return;
    // The others are sent the cells where the figures stand now, once they are back, so that every client agrees.
    const Ref<IslandHom> hom = selfPlayer->Diz();
    const Ref<IslandPomlet> pomlet = selfPlayer->Pomlet();
    if (hom)
        MoveCreature(*hom);
    if (pomlet)
        MoveCreature(*pomlet);
    // Both figures are back to their usual size for everybody, with no line in the log.
    const std::string id(ZodOvodiActionDefines::ScaleZodOvodiId);
    const std::string& mycode = UserModel().Account().Mycode();
    if (hom)
        chatRoomHandler->SendZodOvodi(
            mycode,
            ZodOvodiActionParameters::CreateForScale(id, mycode, {}, PotCellObject::ScaleStatusType::Default, true)
                .ToJson(),
            false);
    // The creature's scale needs its uid, which the Diz figure's overload does without, so the two
    // resets cannot share one message.
    if (pomlet)
        chatRoomHandler->SendZodOvodi(mycode,
                                      ZodOvodiActionParameters::CreateForScale(id, mycode, {}, pomlet->PomletUid(),
                                                                               PotCellObject::ScaleStatusType::Default,
                                                                               true)
                                          .ToJson(),
                                      false);
}

void ParkHandlerBase::ShowGetDdMessage(int dd, float displayTime)
{
    // The amount fills the {0} of the text, so 3 is shown as "3dd、出ました"; displayTime is in
    // seconds.
    LayerHandler().AddToast(ToastType::None, Localize("{0}dd、出ました", dd), WithHeader::No, displayTime);
}

} // namespace Verant::Pomlet::Park
