// How the player's own acts go out to the others in the room.

#include "app/park/room/ParkRoomMessages.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/creatures/IslandHom.h"
#include "app/creatures/IslandPomlet.h"
#include "app/localization/LocalizeManager.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/account/PomletProperty.h"
#include "app/park/ParkHandlerBase.h"
#include "app/park/chat/ChatRoomHandler.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/room/ParkRoomPlayers.h"
#include "app/park/zodovodi/ZodOvodiActionHandler.h"
#include "app/ui/layer/ApplicationService.h"
#include "common/common_pomlet.pb.h"
#include "pomlet/pomlet.pb.h"

namespace Verant::Pomlet::Park {

namespace {

using ParkDefines::ParkOperationCreatureType;

/// The creature's three colours, white where it has fewer.
std::array<Color, 3> ColorsOf(const std::vector<Color>& colors)
{
    // With two colours given, the first two places are copied and the third keeps its default; a
    // fourth colour is never read.
    std::array<Color, 3> three{};
    for (std::size_t index = 0; index < three.size() && index < colors.size(); ++index)
        three[index] = colors[index];
    return three;
}

/// The room's chat room, when the room is still there and has one.
Ref<ChatRoomHandler> ChatRoomOf(const Weak<ParkHandlerBase>& room)
{
    // A room that is gone and a room without a chat both come out as null, so the senders below
    // need a single test.
    const Ref<ParkHandlerBase> here = room.Lock();
    return here ? here->GetChatRoomHandler() : nullptr;
}

} // namespace

void ParkRoomMessages::SendTemplateMessage(int templateId)
{
    // There is no result to report: without a chat room the phrase is simply dropped.
    if (const Ref<ChatRoomHandler> chatRoom = ChatRoomOf(room))
        chatRoom->SendPhrase(templateId);
}

void ParkRoomMessages::SendTextMessage(std::string message, Callback<void(bool, std::string)> onResult,
                                       const std::string& targetMycode)
{
    const Ref<ParkHandlerBase> here = room.Lock();
    // A text that is a trick's command casts the trick instead, and is not said.
    const Ref<ZodOvodiActionHandler> tricks = here ? here->GetZodOvodiActionHandler() : nullptr;
    // The empty target is tested first because ActivateZodOvodiByCommand casts as well as answers:
    // a reply that reads like a command must not reach it.
    if (targetMycode.empty() && tricks && tricks->ActivateZodOvodiByCommand(message)) {
        // Reported as a success with no error text, so the input that sent it sees the same result
        // as for a text that was said.
        onResult(true, std::string());
        return;
    }
    const Ref<ChatRoomHandler> chatRoom = ChatRoomOf(room);
    if (!chatRoom) {
        // The caller still gets its answer when there is no chat room, with the text of a timeout.
        onResult(false, GetChatErrorMessage(ParkDefines::TimeOutErrorCode));
        return;
    }
    const bool isReply = !targetMycode.empty();
    // The target goes at the very end: the text "a,b" for the target "xyz" leaves as "a,b,xyz".
    // The isReply flag is sent along, as the text alone does not show whether its last part is a
    // target.
    if (isReply)
        message += "," + targetMycode;
    // onResult is captured by copy, because the answer may come after this method has returned.
    chatRoom->SendTextMessage(std::move(message),
                              {this,
                               [onResult](bool success, const ChatRoomHandler::Message& answer) {
                                   onResult(success, success ? std::string() : GetErrorMessage(answer.Get()));
                               }},
                              isReply);
}

void ParkRoomMessages::DeleteTextMessage(std::string commentId)
{
    if (const Ref<ChatRoomHandler> chatRoom = ChatRoomOf(room))
        chatRoom->SendDeleteTextMessage(std::move(commentId));
}

void ParkRoomMessages::OnWritingMessage(bool writing)
{
    if (const Ref<ChatRoomHandler> chatRoom = ChatRoomOf(room))
        chatRoom->SendWriting(writing);
}

void ParkRoomMessages::PlayShower(bool isLevelUp, int level, int lifetimeTotal)
{
    if (const Ref<ChatRoomHandler> chatRoom = ChatRoomOf(room))
        chatRoom->SendShower(isLevelUp, level, lifetimeTotal);
}

void ParkRoomMessages::ExcreteVerera(const ::pomlet::ToiletInfo& toiletInfo, bool isLevelUp, int level,
                                     int lifetimeTotal)
{
    // Of the toilet info only the amount and the trouble are sent; the level values are the
    // caller's and pass through unchanged.
    if (const Ref<ChatRoomHandler> chatRoom = ChatRoomOf(room))
        chatRoom->SendPoop(static_cast<int>(toiletInfo.excreted_dd()), toiletInfo.toilet_trouble(), isLevelUp, level,
                           lifetimeTotal);
}

void ParkRoomMessages::PlayFeedAction(Ref<const ::item::FeedEffectData> effect, Callback<> onFinish)
{
    const Ref<ParkHandlerBase> here = room.Lock();
    if (!here)
        return;
    // The own figure and the message to the others do not depend on each other: a room without a
    // chat still plays the feeding here. CompleteFeed sends the matching end.
    if (const Ref<ParkPlayer>& self = here->Players().Self())
        self->AddFeedTask(std::move(effect), std::move(onFinish));
    if (const Ref<ChatRoomHandler>& chatRoom = here->GetChatRoomHandler())
        chatRoom->SendFeedBegin();
}

void ParkRoomMessages::CompleteFeed(const Ref<IslandPomlet>& pomlet, bool isLevelUp, int level, int lifetimeTotal)
{
    const Ref<ChatRoomHandler> chatRoom = ChatRoomOf(room);
    if (!pomlet || !chatRoom)
        return;
    // The figure only lends its uid; the values to send are read from the account. A creature that
    // the account does not hold sends nothing.
    const Ref<PomletProperty> property = UserModel().Account().GetPomletProperty(pomlet->PomletUid());
    if (!property)
        return;
    // The colours go out as the account has them, even in a room that gives its creatures fixed
    // ones.
    chatRoom->SendFeedEnd(property->FeedInfo().satiation(), ColorsOf(property->Colors()), isLevelUp, level,
                          lifetimeTotal, property->SizeInfo().size());
}

void ParkRoomMessages::MoveCreature(const IslandPomlet& pomlet)
{
    // Cell and direction are read from the figure, so it has to stand in its new place before this
    // is called. The closing true is notSendSelf.
    MoveCreature(ParkOperationCreatureType::Pomlet, pomlet.GetCellPosition(), pomlet.GetDirection(), true);
}

void ParkRoomMessages::MoveCreature(const IslandHom& hom)
{
    MoveCreature(ParkOperationCreatureType::Diz, hom.GetCellPosition(), hom.GetDirection(), true);
}

void ParkRoomMessages::MoveCreature(ParkOperationCreatureType creatureType, CellPosition cellPosition,
                                    AvatarDef::Direction direction, bool notSendSelf)
{
    // Place and direction are the caller's here, so a cell can be sent without the figure standing
    // on it.
    if (const Ref<ChatRoomHandler> chatRoom = ChatRoomOf(room))
        chatRoom->SendCreatureMoveMessage(creatureType, cellPosition, direction, notSendSelf);
}

void ParkRoomMessages::LiftCreature(ParkOperationCreatureType creatureType, bool notSendSelf)
{
    if (const Ref<ChatRoomHandler> chatRoom = ChatRoomOf(room))
        chatRoom->SendCreatureLift(creatureType, notSendSelf);
}

// Moves no figure itself: it reports where the pair stands, so the caller has to put them back
// first. Either figure may be missing, and the other is still reported.
void ParkRoomMessages::MoveCreaturesToInitialPosition()
{
    const Ref<ParkHandlerBase> here = room.Lock();
    const Ref<ParkPlayer> self = here ? here->Players().Self() : nullptr;
    const Ref<ChatRoomHandler> chatRoom = here ? here->GetChatRoomHandler() : nullptr;
    if (!self || !chatRoom)
        return;
    // The others are sent the cells where the figures stand now, once they are back, so that every client agrees.
    const Ref<IslandHom> hom = self->Diz();
    const Ref<IslandPomlet> pomlet = self->Pomlet();
    if (hom)
        MoveCreature(*hom);
    if (pomlet)
        MoveCreature(*pomlet);
    // Both figures are back to their usual size for everybody, with no line in the log.
    const std::string id(ZodOvodiActionDefines::ScaleZodOvodiId);
    // The player's own code goes out twice, as the first argument of SendZodOvodi and inside the
    // parameters.
    const std::string& mycode = UserModel().Account().Mycode();
    if (hom)
        chatRoom->SendZodOvodi(
            mycode,
            ZodOvodiActionParameters::CreateForScale(id, mycode, {}, PotCellObject::ScaleStatusType::Default, true)
                .ToJson(),
            false);
    // Passing the creature's uid picks the other form of CreateForScale; the avatar's message
    // above carries none.
    if (pomlet)
        chatRoom->SendZodOvodi(mycode,
                               ZodOvodiActionParameters::CreateForScale(id, mycode, {}, pomlet->PomletUid(),
                                                                        PotCellObject::ScaleStatusType::Default, true)
                                   .ToJson(),
                               false);
}

void ParkRoomMessages::ShowGetDdMessage(int dd, float displayTime)
{
    // Shown on this player's screen only, as nothing goes to the chat room. The amount fills {0},
    // so 12 begins the text with "12dd".
    LayerHandler().AddToast(ToastType::None, Localize("{0}dd、出ました", dd), WithHeader::No, displayTime);
}

} // namespace Verant::Pomlet::Park
