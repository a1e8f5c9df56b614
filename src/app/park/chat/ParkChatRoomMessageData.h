#pragma once

#include "app/Prelude.h"
#include "app/field/Cell.h"
#include "app/park/ParkDefines.h"
#include "app/park/chat/ParkChatRoomMessageType.h"
#include "app/rigs/AvatarDef.h"
#include "engine/core/Color.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Verant::Pomlet::Park {

/// The act code of a kind, and the kind of an act code (`None` for a code that names none).
std::string_view ToActString(ParkChatRoomMessageType type);
ParkChatRoomMessageType ConvertParkChatRoomMessageType(std::string_view act);

/// One message of a park room: everything that the others in the room must see travels as one, with the sender's
/// code, an act code, one text and a list of integers. A kind reads its properties out of the text and the integers
/// once, when it is built; what comes from other players is read without trusting it.
class ParkChatRoomMessageData : public Object {
public:
    ParkChatRoomMessageData(std::string mycode, std::string actM, std::vector<int> actP)
        : Mycode(std::move(mycode)), ActM(std::move(actM)), ActP(std::move(actP))
    {}

    /// Whether the server's copy of the player's own message of this kind is kept from the room's receivers.
    virtual bool IgnoreSelf() const { return true; }
    virtual ParkChatRoomMessageType MessageType() const = 0;
    bool IsEqualType(const ParkChatRoomMessageData& other) const { return MessageType() == other.MessageType(); }
    std::string_view Act() const { return ToActString(MessageType()); }

    const std::string Mycode;
    const std::string ActM;
    const std::vector<int> ActP;
};

/// Reads a received message; none for a code that names no kind, a kind that nobody receives, or a message too short
/// for its kind. `Exit` reads as `Leave`.
Ref<ParkChatRoomMessageData> CreateParkChatRoomMessage(const std::string& mycode, std::string_view act,
                                                       const std::string& actM, const std::vector<int>& actP);

/// The code of a figure as it travels, "hom" or "pmt", and back: anything but "pmt" is the avatar.
std::string_view ToAct(ParkDefines::ParkOperationCreatureType type);
ParkDefines::ParkOperationCreatureType ConvertCreatureType(std::string_view code);

/// The text of a refusal's code, in the player's language; empty for a code that has none.
std::string GetChatErrorMessage(int messageId);
/// The text of a refusal, with `replaceText` in its place; empty unless the message is a refusal.
std::string GetErrorMessage(const ParkChatRoomMessageData* message, const std::string& replaceText = {});

class ParkChatRoomPingMessage final : public ParkChatRoomMessageData {
public:
    explicit ParkChatRoomPingMessage(std::string mycode) : ParkChatRoomMessageData(std::move(mycode), {}, {}) {}
    ParkChatRoomMessageType MessageType() const override { return ParkChatRoomMessageType::Ping; }
};

/// The server asks the room to connect again.
class ParkChatRoomReconnectMessage final : public ParkChatRoomMessageData {
public:
    /// The sender's code is dropped, so that the message is never taken for the player's own echo.
    ParkChatRoomReconnectMessage(const std::string&, std::string actM, std::vector<int> actP)
        : ParkChatRoomMessageData({}, std::move(actM), std::move(actP))
    {}
    bool IgnoreSelf() const override { return false; }
    ParkChatRoomMessageType MessageType() const override { return ParkChatRoomMessageType::Reconnect; }
};

/// A user came into the room.
class ParkChatRoomJoinMessage final : public ParkChatRoomMessageData {
public:
    ParkChatRoomJoinMessage(std::string mycode, std::string actM, std::vector<int> actP);
    ParkChatRoomMessageType MessageType() const override { return ParkChatRoomMessageType::Join; }

    std::optional<std::string> NickName;
    /// The newcomer asks the others not to tell it where they stand.
    bool WithoutInitializeMessage = false;
};

/// A user left the room, by saying so or by losing its stream.
class ParkChatRoomLeaveMessage final : public ParkChatRoomMessageData {
public:
    ParkChatRoomLeaveMessage(std::string mycode, bool keyDelete, int homDollId, int pomletDollId);
    ParkChatRoomLeaveMessage(std::string mycode, std::string actM, std::vector<int> actP);
    ParkChatRoomMessageType MessageType() const override { return ParkChatRoomMessageType::Leave; }

    bool KeyDelete = false;
    std::optional<std::string> Kind;
    std::optional<std::string> EntryId;
    int HomDollId = -1;
    int PomletDollId = -1;
};

class ParkChatRoomCreatureMoveMessage final : public ParkChatRoomMessageData {
public:
    ParkChatRoomCreatureMoveMessage(std::string mycode, ParkDefines::ParkOperationCreatureType creatureType,
                                    CellPosition position, AvatarDef::Direction direction);
    ParkChatRoomCreatureMoveMessage(std::string mycode, std::string actM, std::vector<int> actP);
    ParkChatRoomMessageType MessageType() const override { return ParkChatRoomMessageType::Move; }

    ParkDefines::ParkOperationCreatureType CreatureType = ParkDefines::ParkOperationCreatureType::Diz;
    CellPosition Position{};
    /// The byte as it came: a reader checks it before it turns a figure.
    int Direction = 0;
};

/// Where a user's figures stand, as the JSON text of the user's creature properties.
class ParkChatRoomCreatureInitializeMessage final : public ParkChatRoomMessageData {
public:
    ParkChatRoomCreatureInitializeMessage(std::string mycode, std::string propertiesJson, std::vector<int> actP = {})
        : ParkChatRoomMessageData(std::move(mycode), std::move(propertiesJson), std::move(actP))
    {}
    ParkChatRoomMessageType MessageType() const override { return ParkChatRoomMessageType::Init; }
};

class ParkChatRoomCreatureLiftMessage final : public ParkChatRoomMessageData {
public:
    ParkChatRoomCreatureLiftMessage(std::string mycode, ParkDefines::ParkOperationCreatureType creatureType);
    ParkChatRoomCreatureLiftMessage(std::string mycode, std::string actM, std::vector<int> actP);
    ParkChatRoomMessageType MessageType() const override { return ParkChatRoomMessageType::Lift; }

    ParkDefines::ParkOperationCreatureType CreatureType = ParkDefines::ParkOperationCreatureType::Diz;
};

/// A phrase of the chat master, said with one tap.
class ParkChatRoomPhraseMessage final : public ParkChatRoomMessageData {
public:
    ParkChatRoomPhraseMessage(std::string mycode, int messageId);
    ParkChatRoomPhraseMessage(std::string mycode, std::string actM, std::vector<int> actP);
    ParkChatRoomMessageType MessageType() const override { return ParkChatRoomMessageType::Phrase; }

    int MessageId = 0;
};

/// Typed text; a reply carries the code of whom it answers after its last comma.
class ParkChatRoomTextMessage final : public ParkChatRoomMessageData {
public:
    ParkChatRoomTextMessage(std::string mycode, std::string messageWithParam, bool isReply);
    ParkChatRoomTextMessage(std::string mycode, std::string actM, std::vector<int> actP);
    bool IgnoreSelf() const override { return false; }
    ParkChatRoomMessageType MessageType() const override { return ParkChatRoomMessageType::Text; }

    bool IsReply = false;
    std::string Text;
    std::string TargetMyCode;
};

class ParkChatRoomWritingMessage final : public ParkChatRoomMessageData {
public:
    ParkChatRoomWritingMessage(std::string mycode, bool writing);
    ParkChatRoomWritingMessage(std::string mycode, std::string actM, std::vector<int> actP);
    ParkChatRoomMessageType MessageType() const override { return ParkChatRoomMessageType::Writing; }

    bool Writing = false;
};

/// The server refuses one of the player's messages with a code.
class ParkChatRoomSystemMessage final : public ParkChatRoomMessageData {
public:
    ParkChatRoomSystemMessage(std::string mycode, int messageId);
    ParkChatRoomSystemMessage(std::string mycode, std::string actM, std::vector<int> actP);
    bool IgnoreSelf() const override { return false; }
    ParkChatRoomMessageType MessageType() const override { return ParkChatRoomMessageType::System; }

    int MessageId = 0;
};

/// A feeding begins, or ends with the creature as it now is.
class ParkChatRoomFeedMessage final : public ParkChatRoomMessageData {
public:
    /// The begin message.
    explicit ParkChatRoomFeedMessage(std::string mycode);
    ParkChatRoomFeedMessage(std::string mycode, int satiation, const std::array<Color, 3>& colors, bool isLevelUp,
                            int level, int lifetimeTotal, int size);
    ParkChatRoomFeedMessage(std::string mycode, std::string actM, std::vector<int> actP);
    ParkChatRoomMessageType MessageType() const override { return ParkChatRoomMessageType::Feed; }

    bool IsBegin = false;
    int Satiation = 0;
    std::array<Color, 3> Colors{};
    bool IsLevelUp = false;
    int Level = 0;
    int LifetimeTotal = 0;
    int Size = 0;
};

class ParkChatRoomShowerMessage final : public ParkChatRoomMessageData {
public:
    ParkChatRoomShowerMessage(std::string mycode, bool isLevelUp, int level, int lifetimeTotal);
    ParkChatRoomShowerMessage(std::string mycode, std::string actM, std::vector<int> actP);
    ParkChatRoomMessageType MessageType() const override { return ParkChatRoomMessageType::Shower; }

    bool IsLevelUp = false;
    int Level = 0;
    int LifetimeTotal = 0;
};

class ParkChatRoomPoopMessage final : public ParkChatRoomMessageData {
public:
    ParkChatRoomPoopMessage(std::string mycode, int dd, bool hasTrouble, bool isLevelUp, int level, int lifetimeTotal);
    ParkChatRoomPoopMessage(std::string mycode, std::string actM, std::vector<int> actP);
    ParkChatRoomMessageType MessageType() const override { return ParkChatRoomMessageType::Poop; }

    int Dd = 0;
    bool HasTrouble = false;
    bool IsLevelUp = false;
    int Level = 0;
    int LifetimeTotal = 0;
};

class ParkChatRoomPlumpPygmyFeedMessage final : public ParkChatRoomMessageData {
public:
    explicit ParkChatRoomPlumpPygmyFeedMessage(std::string mycode);
    /// The end message, with the colour already scaled to the shared creature's range.
    ParkChatRoomPlumpPygmyFeedMessage(std::string mycode, int red, int green, int blue);
    ParkChatRoomPlumpPygmyFeedMessage(std::string mycode, std::string actM, std::vector<int> actP);
    ParkChatRoomMessageType MessageType() const override { return ParkChatRoomMessageType::PlumpPygmyFeed; }

    bool IsBegin = false;
    std::array<int, 3> ScaledColor{};
};

class ParkChatRoomPlumpPygmyPoopMessage final : public ParkChatRoomMessageData {
public:
    ParkChatRoomPlumpPygmyPoopMessage(std::string mycode, int dd);
    ParkChatRoomPlumpPygmyPoopMessage(std::string mycode, std::string actM, std::vector<int> actP);
    ParkChatRoomMessageType MessageType() const override { return ParkChatRoomMessageType::PlumpPygmyPoop; }

    int Dd = 0;
};

/// A trick, with its parameters as JSON; a text that names no trick carries none, and the message is dropped.
class ParkChatRoomZodOvodiMessage final : public ParkChatRoomMessageData {
public:
    ParkChatRoomZodOvodiMessage(std::string mycode, std::string parametersJson, std::vector<int> actP = {})
        : ParkChatRoomMessageData(std::move(mycode), std::move(parametersJson), std::move(actP))
    {}
    ParkChatRoomMessageType MessageType() const override { return ParkChatRoomMessageType::ZodOvodi; }
};

class ParkChatRoomZodOvodiReactionMessage final : public ParkChatRoomMessageData {
public:
    ParkChatRoomZodOvodiReactionMessage(std::string mycode, std::string parametersJson, std::vector<int> actP = {})
        : ParkChatRoomMessageData(std::move(mycode), std::move(parametersJson), std::move(actP))
    {}
    ParkChatRoomMessageType MessageType() const override { return ParkChatRoomMessageType::ZodOvodiReaction; }
};

class ParkChatRoomQuestProgressMessage final : public ParkChatRoomMessageData {
public:
    ParkChatRoomQuestProgressMessage(std::string mycode, std::string actM, std::vector<int> actP);
    bool IgnoreSelf() const override { return false; }
    ParkChatRoomMessageType MessageType() const override { return ParkChatRoomMessageType::QuestProgress; }

    std::string QuestId;
    std::string TaskId;
    int BeforeCount = 0;
};

/// A user picked up an object that lay in the room.
class ParkChatRoomObjectPickupMessage final : public ParkChatRoomMessageData {
public:
    ParkChatRoomObjectPickupMessage(std::string mycode, std::string entryId, int quantity);
    ParkChatRoomObjectPickupMessage(std::string mycode, std::string actM, std::vector<int> actP);
    ParkChatRoomMessageType MessageType() const override { return ParkChatRoomMessageType::ObjectPickup; }

    std::string EntryId;
    int Quantity = 0;
};

/// A user deleted a comment of the room's log.
class ParkChatRoomDeleteTextMessage final : public ParkChatRoomMessageData {
public:
    ParkChatRoomDeleteTextMessage(std::string mycode, std::string commentId, std::vector<int> actP = {})
        : ParkChatRoomMessageData(std::move(mycode), std::move(commentId), std::move(actP))
    {}
    bool IgnoreSelf() const override { return false; }
    ParkChatRoomMessageType MessageType() const override { return ParkChatRoomMessageType::DeleteText; }

    const std::string& CommentId() const { return ActM; }
};

} // namespace Verant::Pomlet::Park
