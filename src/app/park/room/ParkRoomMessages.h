#pragma once

#include "app/Prelude.h"
#include "app/core/ServiceAccess.h"
#include "app/field/Cell.h"
#include "app/park/ParkDefines.h"
#include "app/rigs/AvatarDef.h"

#include <string>

namespace item {
class FeedEffectData;
}
namespace pomlet {
class ToiletInfo;
}

namespace Verant::Pomlet {
class IslandHom;
class IslandPomlet;
} // namespace Verant::Pomlet

namespace Verant::Pomlet::Park {

class ParkHandlerBase;
class ParkPlayer;
class ParkChatRoomCreatureInitializeMessage;
class ParkChatRoomCreatureLiftMessage;
class ParkChatRoomCreatureMoveMessage;
class ParkChatRoomDeleteTextMessage;
class ParkChatRoomFeedMessage;
class ParkChatRoomJoinMessage;
class ParkChatRoomLeaveMessage;
class ParkChatRoomObjectPickupMessage;
class ParkChatRoomPhraseMessage;
class ParkChatRoomPoopMessage;
class ParkChatRoomQuestProgressMessage;
class ParkChatRoomShowerMessage;
class ParkChatRoomTextMessage;
class ParkChatRoomWritingMessage;
class ParkChatRoomZodOvodiMessage;
class ParkChatRoomZodOvodiReactionMessage;

/// What a park room hears from the others in it, and how the player's own acts go out to them. Whatever another
/// client sends is checked before a figure acts on it: a cell off the grid or a facing that names none is dropped. The
/// room owns one and registers its receivers for the kinds of message they answer; the room's own operations for a
/// join, a move, a line of text and the end of a meal, which a kind of room may do otherwise, are the part's here.
/// Who comes in and who goes out it hands to the room's players.
class ParkRoomMessages final : public Object, public ServiceAccess {
public:
    explicit ParkRoomMessages(ParkHandlerBase& room);
    ~ParkRoomMessages() override;

    // Receiving
    void OnJoinMessageReceived(const ParkChatRoomJoinMessage& message);
    void OnLeaveMessageReceived(const ParkChatRoomLeaveMessage& message);
    void OnCreatureMoveMessageReceived(const ParkChatRoomCreatureMoveMessage& message);
    void OnCreatureInitMessageReceived(const ParkChatRoomCreatureInitializeMessage& message);
    void OnCreatureLiftMessageReceived(const ParkChatRoomCreatureLiftMessage& message);
    void OnPhraseMessageReceived(const ParkChatRoomPhraseMessage& message);
    void OnTextMessageReceived(const ParkChatRoomTextMessage& message);
    void OnDeleteTextMessageReceived(const ParkChatRoomDeleteTextMessage& message);
    void OnWritingMessageReceived(const ParkChatRoomWritingMessage& message);
    void OnFeedMessageReceived(const ParkChatRoomFeedMessage& message);
    void OnShowerMessageReceived(const ParkChatRoomShowerMessage& message);
    void OnPoopMessageReceived(const ParkChatRoomPoopMessage& message);
    void OnZodOvodiMessageReceived(const ParkChatRoomZodOvodiMessage& message);
    void OnZodOvodiReactionMessageReceived(const ParkChatRoomZodOvodiReactionMessage& message);
    void QuestProgressMessageReceive(const ParkChatRoomQuestProgressMessage& message);
    void OnObjectPickupMessageReceived(const ParkChatRoomObjectPickupMessage& message);
    /// Lets go of a player added while its look was asked for, once the look could not be had.
    void ForgetUnseen(const Ref<ParkPlayer>& player);

    // Sending
    void SendTemplateMessage(int templateId);
    /// A text that is a trick's command casts the trick instead; a reply names the player answered.
    void SendTextMessage(std::string message, Callback<void(bool, std::string)> onResult,
                         const std::string& targetMycode);
    void DeleteTextMessage(std::string commentId);
    void OnWritingMessage(bool writing);
    void PlayShower(bool isLevelUp, int level, int lifetimeTotal);
    void ExcreteVerera(const ::pomlet::ToiletInfo& toiletInfo, bool isLevelUp, int level, int lifetimeTotal);
    /// The own creature eats, and the others are told that a meal begins.
    void PlayFeedAction(Ref<const ::item::FeedEffectData> effect, Callback<> onFinish);
    /// The quests hear of the meal, and the others are told how the creature came out of it.
    void CompleteFeed(const Ref<IslandPomlet>& pomlet, bool isLevelUp, int level, int lifetimeTotal);
    void MoveCreature(const IslandPomlet& pomlet);
    void MoveCreature(const IslandHom& hom);
    void MoveCreature(ParkDefines::ParkOperationCreatureType creatureType, CellPosition cellPosition,
                      AvatarDef::Direction direction, bool notSendSelf);
    void LiftCreature(ParkDefines::ParkOperationCreatureType creatureType, bool notSendSelf);
    /// Tells the others where the own figures stand once they are back, and that both are of their usual size.
    void MoveCreaturesToInitialPosition();
    /// The toast of dd won, as a creature's leavings give it.
    void ShowGetDdMessage(int dd, float displayTime);

private:
    Task<> OnJoin(Ref<const ParkChatRoomJoinMessage> message);
    Task<> OnCreatureInit(Ref<const ParkChatRoomCreatureInitializeMessage> message);
    /// Whether the room still holds this very player: one may leave, or the room be left, while a look is on its way.
    bool IsStillHere(const Ref<ParkPlayer>& player) const;
    /// A new line in the room's chat log, when it keeps one.
    void NoteNewComment() const;
    /// Shows the level and experience of another player's creature as a message tells them.
    void UpdateExperience(IslandPomlet& pomlet, int level, int lifetimeTotal) const;

    Weak<ParkHandlerBase> room;
};

} // namespace Verant::Pomlet::Park
