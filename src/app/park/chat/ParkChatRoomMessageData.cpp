/*
 * Turns park room messages into their travelling form, an act code, one text and a list of
 * integers, and back into typed records. A received message enters through
 * CreateParkChatRoomMessage, which looks up the kind by its act code and builds the matching
 * class, whose constructor reads its properties out of the text and the integers. Many kinds also
 * have a constructor for sending, which lays out the same values, so the two constructors of a
 * kind must agree on every position. A reader that lacks something it needs throws Malformed,
 * which the factory turns into a log line and a null result. The refusal codes of system messages
 * are turned into localized texts here too.
 */
#include "app/park/chat/ParkChatRoomMessageData.h"

#include "app/localization/LocalizeManager.h"
#include "app/park/log/ParkChatReplyData.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

namespace Verant::Pomlet::Park {

namespace {

using ActType = ParkChatRoomMessageType;
using Json = nlohmann::json;

// One pair of the table that is searched in both directions: by kind when sending, by code when
// receiving.
struct ActRow {
    ParkChatRoomMessageType type;
    std::string_view act;
};

// Both searches take the first match, so a kind or a code listed twice would hide its later row.
// `None` has no row: it stands for the failed search. A new kind needs a row here and a case in
// CreateParkChatRoomMessage before it can be received.
constexpr ActRow ActCodes[] = {
    {ActType::Ping, "/pin"},
    {ActType::Reconnect, "/rec"},
    {ActType::Join, "/jin"},
    {ActType::Leave, "/out"},
    {ActType::Exit, "/exit"},
    {ActType::Move, "/mov"},
    {ActType::Init, "/init"},
    {ActType::Position, "/pos"},
    {ActType::Lift, "/lft"},
    {ActType::Phrase, "/phr"},
    {ActType::Text, "/cht"},
    {ActType::Writing, "/wrt"},
    {ActType::System, "/sys"},
    {ActType::Feed, "/food"},
    {ActType::Shower, "/shower"},
    {ActType::Poop, "/poop"},
    {ActType::Coordinate, "/coordinate"},
    {ActType::PlumpPygmyFeed, "/pp_food"},
    {ActType::PlumpPygmyPoop, "/pp_poop"},
    {ActType::ZodOvodi, "/ht"},
    {ActType::ZodOvodiReaction, "/ht_react"},
    {ActType::QuestProgress, "/quest_progress"},
    {ActType::ObjectPickup, "/obj_pu"},
    {ActType::DeleteText, "/dchat"},
};

/// A message too short for its kind, which the reader drops.
struct Malformed {};

/// The JSON object of a text, or none when it is empty, does not parse or is no object.
std::optional<Json> JsonToDictionary(const std::string& text)
{
    if (text.empty())
        return std::nullopt;
    // With exceptions turned off, a text that does not parse gives a discarded value instead of
    // throwing, so broken JSON from another player ends as an empty result here.
    Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object())
        return std::nullopt;
    return parsed;
}

// Takes an absent object, a missing key and a value of another type alike as no string. The key is
// checked before it is read, because reading a missing key of a constant JSON object is not
// allowed.
std::optional<std::string> StringOf(const std::optional<Json>& object, const char* key)
{
    if (!object || !object->contains(key) || !(*object)[key].is_string())
        return std::nullopt;
    return (*object)[key].get<std::string>();
}

/// The value at a fixed place of the integers, which the kind cannot go without.
int At(const std::vector<int>& actP, std::size_t index)
{
    // Throwing here lets constructors read required integers straight in their initializer lists.
    // Malformed is caught in CreateParkChatRoomMessage; whoever builds a message directly from a
    // list that is too short gets the exception.
    if (index >= actP.size())
        throw Malformed{};
    return actP[index];
}

// Scales a colour component to the 0 to 255 range that travels, with ties going to the even
// number: 1.0 gives 255, and 0.5 gives 127.5, which becomes 128.
int ColorByte(float component)
{
    return static_cast<int>(RoundHalfToEven(static_cast<double>(component * 255.0f)));
}

// Writes compact JSON on one line, with everything outside ASCII escaped. Bytes that are not valid
// UTF-8 are replaced, where the default handler would throw.
std::string JsonText(const Json& json)
{
    return json.dump(-1, ' ', true, Json::error_handler_t::replace);
}

// The order x, y, direction is what the reading constructor of the move message expects at places
// 0, 1 and 2.
std::vector<int> MoveParameters(CellPosition position, AvatarDef::Direction direction)
{
    return {position.x, position.y, static_cast<int>(direction)};
}

// Lays out the 18 integers of a feeding's end: 0 for "not a beginning", satiation at 1, three
// colours of four channels at 2 to 13, the level-up flag at 14, then level, lifetime total and
// size at 15, 16 and 17. The reading constructor of the feed message relies on these places.
std::vector<int> FeedEndParameters(int satiation, const std::array<Color, 3>& colors, bool isLevelUp, int level,
                                   int lifetimeTotal, int size)
{
    std::vector<int> values{0, satiation};
    for (const Color& color : colors)
        for (const float component : {color.r, color.g, color.b, color.a})
            values.push_back(ColorByte(component));
    values.insert(values.end(), {isLevelUp ? 1 : 0, level, lifetimeTotal, size});
    return values;
}

// Gives every kind the same call in the switch below; the kind must have a constructor that takes
// the code, the text and the integers as received.
template<typename Message>
Ref<ParkChatRoomMessageData> Build(const std::string& mycode, const std::string& actM, const std::vector<int>& actP)
{
    return Make<Message>(mycode, actM, actP);
}

} // namespace

// The view points into a string literal of the table, so it stays valid for the whole run. A kind
// without a row, such as `None`, gives an empty view.
std::string_view ToActString(ParkChatRoomMessageType type)
{
    const auto* row = std::ranges::find(ActCodes, type, &ActRow::type);
    return row == std::end(ActCodes) ? std::string_view() : row->act;
}

// The code must match exactly, slash and letter case included: "/mov" is Move, while "mov" is
// `None`.
ParkChatRoomMessageType ConvertParkChatRoomMessageType(std::string_view act)
{
    const auto* row = std::ranges::find(ActCodes, act, &ActRow::act);
    return row == std::end(ActCodes) ? ActType::None : row->type;
}

std::string_view ToAct(ParkDefines::ParkOperationCreatureType type)
{
    switch (type) {
    case ParkDefines::ParkOperationCreatureType::Diz:
        return "hom";
    case ParkDefines::ParkOperationCreatureType::Pomlet:
        return "pmt";
    }
    // Reached only by a value outside the two named figures, which travels as an empty code.
    return {};
}

ParkDefines::ParkOperationCreatureType ConvertCreatureType(std::string_view code)
{
    return code == "pmt" ? ParkDefines::ParkOperationCreatureType::Pomlet : ParkDefines::ParkOperationCreatureType::Diz;
}

// Chooses the class by the act code and lets its constructor read the rest. The result is null in
// two ways: silently for codes and kinds that are not received, and with a warning for a message
// that its kind could not read. Callers must check for null.
Ref<ParkChatRoomMessageData> CreateParkChatRoomMessage(const std::string& mycode, std::string_view act,
                                                       const std::string& actM, const std::vector<int>& actP)
{
    using enum ParkChatRoomMessageType;
    // Only Malformed is caught, so a constructor that meets unusable input has to report it with
    // that type for the message to be dropped.
    try {
        switch (ConvertParkChatRoomMessageType(act)) {
        case Reconnect:
            return Build<ParkChatRoomReconnectMessage>(mycode, actM, actP);
        case Join:
            return Build<ParkChatRoomJoinMessage>(mycode, actM, actP);
        // Both codes build the same class, whose kind is Leave, so the record's Act() gives "/out"
        // even when "/exit" was received.
        case Leave:
        case Exit:
            return Build<ParkChatRoomLeaveMessage>(mycode, actM, actP);
        case Move:
            return Build<ParkChatRoomCreatureMoveMessage>(mycode, actM, actP);
        case Init:
            return Build<ParkChatRoomCreatureInitializeMessage>(mycode, actM, actP);
        case Lift:
            return Build<ParkChatRoomCreatureLiftMessage>(mycode, actM, actP);
        case Phrase:
            return Build<ParkChatRoomPhraseMessage>(mycode, actM, actP);
        case Text:
            return Build<ParkChatRoomTextMessage>(mycode, actM, actP);
        case Writing:
            return Build<ParkChatRoomWritingMessage>(mycode, actM, actP);
        case System:
            return Build<ParkChatRoomSystemMessage>(mycode, actM, actP);
        case Feed:
            return Build<ParkChatRoomFeedMessage>(mycode, actM, actP);
        case Shower:
            return Build<ParkChatRoomShowerMessage>(mycode, actM, actP);
        case Poop:
            return Build<ParkChatRoomPoopMessage>(mycode, actM, actP);
        case PlumpPygmyFeed:
            return Build<ParkChatRoomPlumpPygmyFeedMessage>(mycode, actM, actP);
        case PlumpPygmyPoop:
            return Build<ParkChatRoomPlumpPygmyPoopMessage>(mycode, actM, actP);
        case ZodOvodi:
            // A trick that names no trick cannot be played.
            if (const auto parameters = JsonToDictionary(actM); parameters && parameters->contains("htid"))
                return Build<ParkChatRoomZodOvodiMessage>(mycode, actM, actP);
            throw Malformed{};
        // All three keys must be there, but only their presence is checked. Whoever reads the
        // values out of the text still has to check their types.
        case ZodOvodiReaction:
            if (const auto parameters = JsonToDictionary(actM); parameters && parameters->contains("htid") &&
                                                                parameters->contains("imyc") &&
                                                                parameters->contains("at"))
                return Build<ParkChatRoomZodOvodiReactionMessage>(mycode, actM, actP);
            throw Malformed{};
        case QuestProgress:
            return Build<ParkChatRoomQuestProgressMessage>(mycode, actM, actP);
        case ObjectPickup:
            return Build<ParkChatRoomObjectPickupMessage>(mycode, actM, actP);
        case DeleteText:
            return Build<ParkChatRoomDeleteTextMessage>(mycode, actM, actP);
        // These give null without a warning, since nothing about them is broken. Naming them
        // instead of using a default lets the compiler point out a new kind that has no case.
        case None:
        case Ping:
        case Position:
        case Coordinate:
            return nullptr;
        }
    } catch (const Malformed&) {
        // One player's broken message must not end the room for everyone: it is dropped and the stream goes on.
        Log::Warning("A park message {0} from {1} could not be read and was dropped.", std::string(act), mycode);
    }
    // Reached after a dropped message, once the warning is written.
    return nullptr;
}

// Maps a refusal code to its localized text. One of the texts holds the place "{0}", which is left
// as it stands here and filled by GetErrorMessage.
std::string GetChatErrorMessage(int messageId)
{
    switch (messageId) {
    case ParkDefines::TimeOutErrorCode:
        return Localize("通信エラーが発生しました");
    case ParkDefines::NgWordErrorCode:
        return Localize("不適切なことばが含まれています");
    case ParkDefines::LineTooLongErrorCode:
        return Localize("メッセージは20文字までです");
    case ParkDefines::EmptyLineErrorCode:
        return Localize("文字が入力されていません");
    case ParkDefines::DdPickupErrorCode:
        return Localize("ほかの飼い主さまに拾われてしまいました");
    case ParkDefines::MaxDdErrorCode:
        return Localize("まかれているvereraが多すぎてこれ以上排出できません");
    case ParkDefines::NotVoxMemberErrorCode:
        return Localize("V.O.X.クラブ会員さま先行配布技につきお使いいただくことができません");
    case ParkDefines::MysteryFeedPickupErrorCode:
        return Localize("{0}はどこかへ逃げてしまいました");
    default:
        return {};
    }
}

// The cast gives null both for a null message and for one of another kind, so either yields an
// empty text. With an empty `replaceText` a "{0}" in the text stays visible.
std::string GetErrorMessage(const ParkChatRoomMessageData* message, const std::string& replaceText)
{
    const auto* refusal = dynamic_cast<const ParkChatRoomSystemMessage*>(message);
    if (!refusal)
        return {};
    std::string text = GetChatErrorMessage(refusal->MessageId);
    // The place is filled once, with a text that is never formatted again.
    if (const auto place = text.find("{0}"); !replaceText.empty() && place != std::string::npos)
        text.replace(place, 3, replaceText);
    return text;
}

// Nothing is required here: a text that is no JSON object leaves the nickname unset, and an empty
// list leaves the flag false. The body reads the members ActM and ActP because the parameters have
// been moved from.
ParkChatRoomJoinMessage::ParkChatRoomJoinMessage(std::string mycode, std::string actM, std::vector<int> actP)
    : ParkChatRoomMessageData(std::move(mycode), std::move(actM), std::move(actP))
{
    NickName = StringOf(JsonToDictionary(ActM), "ncknm");
    WithoutInitializeMessage = !ActP.empty() && ActP[0] > 0;
}

// With `keyDelete` true the text becomes {"key_delete":true}. The two doll ids go in the order in
// which the reading constructor takes them back.
ParkChatRoomLeaveMessage::ParkChatRoomLeaveMessage(std::string mycode, bool keyDelete, int homDollId, int pomletDollId)
    : ParkChatRoomMessageData(std::move(mycode), JsonText(Json{{"key_delete", keyDelete}}), {homDollId, pomletDollId}),
      KeyDelete(keyDelete),
      HomDollId(homDollId),
      PomletDollId(pomletDollId)
{}

// Reads a leave message without ever rejecting it: whatever is missing or of the wrong type keeps
// its default, so a departure still reaches the room.
ParkChatRoomLeaveMessage::ParkChatRoomLeaveMessage(std::string mycode, std::string actM, std::vector<int> actP)
    : ParkChatRoomMessageData(std::move(mycode), std::move(actM), std::move(actP))
{
    const auto object = JsonToDictionary(ActM);
    // Only a JSON boolean counts: the number 1 or the string "true" reads as false.
    KeyDelete = object && object->contains("key_delete") && (*object)["key_delete"].is_boolean() &&
                (*object)["key_delete"].get<bool>();
    Kind = StringOf(object, "kind");
    EntryId = StringOf(object, "entry_id");
    // The ids are taken as a pair. With a single integer both stay -1.
    if (ActP.size() >= 2) {
        HomDollId = ActP[0];
        PomletDollId = ActP[1];
    }
}

// Fills the properties from the arguments and the travelling form from the same values, so the
// sender's record matches what a receiver reads. The third coordinate does not travel and is 0 on
// both sides.
ParkChatRoomCreatureMoveMessage::ParkChatRoomCreatureMoveMessage(std::string mycode,
                                                                 ParkDefines::ParkOperationCreatureType creatureType,
                                                                 CellPosition position, AvatarDef::Direction direction)
    : ParkChatRoomMessageData(std::move(mycode), std::string(ToAct(creatureType)), MoveParameters(position, direction)),
      CreatureType(creatureType),
      Position(position.x, position.y, 0),
      Direction(static_cast<int>(direction))
{}

// The base class is initialized first, so ActM and ActP are filled by the time the members read
// them. Fewer than three integers throw Malformed.
ParkChatRoomCreatureMoveMessage::ParkChatRoomCreatureMoveMessage(std::string mycode, std::string actM,
                                                                 std::vector<int> actP)
    : ParkChatRoomMessageData(std::move(mycode), std::move(actM), std::move(actP)),
      CreatureType(ConvertCreatureType(ActM)),
      Position(At(ActP, 0), At(ActP, 1), 0),
      Direction(At(ActP, 2))
{}

// The figure's code is the whole content; the integer list stays empty.
ParkChatRoomCreatureLiftMessage::ParkChatRoomCreatureLiftMessage(std::string mycode,
                                                                 ParkDefines::ParkOperationCreatureType creatureType)
    : ParkChatRoomMessageData(std::move(mycode), std::string(ToAct(creatureType)), {}), CreatureType(creatureType)
{}

// No integer is needed, so this never throws Malformed, and a text other than "pmt" reads as the
// avatar.
ParkChatRoomCreatureLiftMessage::ParkChatRoomCreatureLiftMessage(std::string mycode, std::string actM,
                                                                 std::vector<int> actP)
    : ParkChatRoomMessageData(std::move(mycode), std::move(actM), std::move(actP)),
      CreatureType(ConvertCreatureType(ActM))
{}

ParkChatRoomPhraseMessage::ParkChatRoomPhraseMessage(std::string mycode, int messageId)
    : ParkChatRoomMessageData(std::move(mycode), {}, {messageId}), MessageId(messageId)
{}

// The phrase id is required: an empty list throws Malformed.
ParkChatRoomPhraseMessage::ParkChatRoomPhraseMessage(std::string mycode, std::string actM, std::vector<int> actP)
    : ParkChatRoomMessageData(std::move(mycode), std::move(actM), std::move(actP)), MessageId(At(ActP, 0))
{}

// Goes through the reading constructor, so that the sender's own record splits a reply exactly as
// a receiver's does.
ParkChatRoomTextMessage::ParkChatRoomTextMessage(std::string mycode, std::string messageWithParam, bool isReply)
    : ParkChatRoomTextMessage(std::move(mycode), std::move(messageWithParam), std::vector<int>{isReply ? 1 : 0})
{}

ParkChatRoomTextMessage::ParkChatRoomTextMessage(std::string mycode, std::string actM, std::vector<int> actP)
    : ParkChatRoomMessageData(std::move(mycode), std::move(actM), std::move(actP))
{
    // A missing flag means plain text. Then the whole of ActM is the message, commas included, and
    // TargetMyCode stays empty.
    IsReply = !ActP.empty() && ActP[0] > 0;
    if (!IsReply) {
        Text = ActM;
        return;
    }
    Text = GetMessageFromMessageWithParams(ActM);
    TargetMyCode = GetTargetMycodeFromMessageWithParams(ActM);
}

// The end of writing travels as -1. The reader asks for a value above 0, so 0 would also read as
// not writing.
ParkChatRoomWritingMessage::ParkChatRoomWritingMessage(std::string mycode, bool writing)
    : ParkChatRoomMessageData(std::move(mycode), {}, {writing ? 1 : -1}), Writing(writing)
{}

ParkChatRoomWritingMessage::ParkChatRoomWritingMessage(std::string mycode, std::string actM, std::vector<int> actP)
    : ParkChatRoomMessageData(std::move(mycode), std::move(actM), std::move(actP)), Writing(At(ActP, 0) > 0)
{}

ParkChatRoomSystemMessage::ParkChatRoomSystemMessage(std::string mycode, int messageId)
    : ParkChatRoomMessageData(std::move(mycode), {}, {messageId}), MessageId(messageId)
{}

// The refusal code is required, as GetErrorMessage has nothing else to choose a text by.
ParkChatRoomSystemMessage::ParkChatRoomSystemMessage(std::string mycode, std::string actM, std::vector<int> actP)
    : ParkChatRoomMessageData(std::move(mycode), std::move(actM), std::move(actP)), MessageId(At(ActP, 0))
{}

// A beginning is the single integer 1; the other properties keep their defaults.
ParkChatRoomFeedMessage::ParkChatRoomFeedMessage(std::string mycode)
    : ParkChatRoomMessageData(std::move(mycode), {}, {1}), IsBegin(true)
{}

// Builds the integers and reads them back through the reading constructor, so the sender's record
// holds the same rounded colours as a receiver's: a component of 0.5 travels as 128 and comes back
// as about 0.502.
ParkChatRoomFeedMessage::ParkChatRoomFeedMessage(std::string mycode, int satiation, const std::array<Color, 3>& colors,
                                                 bool isLevelUp, int level, int lifetimeTotal, int size)
    : ParkChatRoomFeedMessage(std::move(mycode), {},
                              FeedEndParameters(satiation, colors, isLevelUp, level, lifetimeTotal, size))
{}

// The first integer decides how much must follow: a beginning needs nothing more, while an end
// needs 17 integers and may bring an 18th.
ParkChatRoomFeedMessage::ParkChatRoomFeedMessage(std::string mycode, std::string actM, std::vector<int> actP)
    : ParkChatRoomMessageData(std::move(mycode), std::move(actM), std::move(actP)), IsBegin(At(ActP, 0) > 0)
{
    if (IsBegin)
        return;
    constexpr std::size_t EndLength = 17;
    // Called only for its check: if place 16 exists, so do all the places before it, and the lines
    // below can index the list directly.
    At(ActP, EndLength - 1);
    Satiation = ActP[1];
    // Each colour takes four places from 2 on, in the order red, green, blue, alpha: the second
    // colour lies at 6 to 9, and the third ends at 13, just before the level-up flag.
    for (std::size_t colour = 0; colour < Colors.size(); ++colour) {
        const auto channel = [&](std::size_t offset) {
            return static_cast<float>(ActP[2 + colour * 4 + offset]) / 255.0f;
        };
        Colors[colour] = {channel(0), channel(1), channel(2), channel(3)};
    }
    IsLevelUp = ActP[14] > 0;
    Level = ActP[15];
    LifetimeTotal = ActP[16];
    // The size is optional: a list of exactly 17 integers is accepted and gives 0.
    Size = ActP.size() > EndLength ? ActP[EndLength] : 0;
}

ParkChatRoomShowerMessage::ParkChatRoomShowerMessage(std::string mycode, bool isLevelUp, int level, int lifetimeTotal)
    : ParkChatRoomMessageData(std::move(mycode), {}, {isLevelUp ? 1 : 0, level, lifetimeTotal}),
      IsLevelUp(isLevelUp),
      Level(level),
      LifetimeTotal(lifetimeTotal)
{}

// Reads the places written by the constructor above; all three are required, and the flag is set
// by any value above 0.
ParkChatRoomShowerMessage::ParkChatRoomShowerMessage(std::string mycode, std::string actM, std::vector<int> actP)
    : ParkChatRoomMessageData(std::move(mycode), std::move(actM), std::move(actP)),
      IsLevelUp(At(ActP, 0) > 0),
      Level(At(ActP, 1)),
      LifetimeTotal(At(ActP, 2))
{}

// The order of the five integers is the contract with the reading constructor below: a value added
// in the middle would shift what receivers read.
ParkChatRoomPoopMessage::ParkChatRoomPoopMessage(std::string mycode, int dd, bool hasTrouble, bool isLevelUp, int level,
                                                 int lifetimeTotal)
    : ParkChatRoomMessageData(std::move(mycode), {}, {dd, hasTrouble ? 1 : 0, isLevelUp ? 1 : 0, level, lifetimeTotal}),
      Dd(dd),
      HasTrouble(hasTrouble),
      IsLevelUp(isLevelUp),
      Level(level),
      LifetimeTotal(lifetimeTotal)
{}

// All five integers are required. The members are initialized in the order of their declaration,
// after the base class that holds the list.
ParkChatRoomPoopMessage::ParkChatRoomPoopMessage(std::string mycode, std::string actM, std::vector<int> actP)
    : ParkChatRoomMessageData(std::move(mycode), std::move(actM), std::move(actP)),
      Dd(At(ActP, 0)),
      HasTrouble(At(ActP, 1) > 0),
      IsLevelUp(At(ActP, 2) > 0),
      Level(At(ActP, 3)),
      LifetimeTotal(At(ActP, 4))
{}

ParkChatRoomPlumpPygmyFeedMessage::ParkChatRoomPlumpPygmyFeedMessage(std::string mycode)
    : ParkChatRoomMessageData(std::move(mycode), {}, {1}), IsBegin(true)
{}

// The leading 0 marks the end of the feeding, matching IsBegin, which keeps its default of false.
// The colour travels as whole numbers, without the conversion that ColorByte does for the other
// feed message.
ParkChatRoomPlumpPygmyFeedMessage::ParkChatRoomPlumpPygmyFeedMessage(std::string mycode, int red, int green, int blue)
    : ParkChatRoomMessageData(std::move(mycode), {}, {0, red, green, blue}), ScaledColor{red, green, blue}
{}

ParkChatRoomPlumpPygmyFeedMessage::ParkChatRoomPlumpPygmyFeedMessage(std::string mycode, std::string actM,
                                                                     std::vector<int> actP)
    : ParkChatRoomMessageData(std::move(mycode), std::move(actM), std::move(actP)), IsBegin(At(ActP, 0) > 0)
{
    // A beginning needs one integer, an end needs four. The check for the colour comes only here,
    // so that a beginning without a colour is not dropped.
    if (!IsBegin)
        ScaledColor = {At(ActP, 1), At(ActP, 2), At(ActP, 3)};
}

ParkChatRoomPlumpPygmyPoopMessage::ParkChatRoomPlumpPygmyPoopMessage(std::string mycode, int dd)
    : ParkChatRoomMessageData(std::move(mycode), {}, {dd}), Dd(dd)
{}

// The one integer is required; an empty list throws Malformed.
ParkChatRoomPlumpPygmyPoopMessage::ParkChatRoomPlumpPygmyPoopMessage(std::string mycode, std::string actM,
                                                                     std::vector<int> actP)
    : ParkChatRoomMessageData(std::move(mycode), std::move(actM), std::move(actP)), Dd(At(ActP, 0))
{}

// The text must be a JSON object, otherwise the message is dropped. Inside it each value may be
// missing: the ids then become empty strings and the count stays 0.
ParkChatRoomQuestProgressMessage::ParkChatRoomQuestProgressMessage(std::string mycode, std::string actM,
                                                                   std::vector<int> actP)
    : ParkChatRoomMessageData(std::move(mycode), std::move(actM), std::move(actP))
{
    const auto object = JsonToDictionary(ActM);
    if (!object)
        throw Malformed{};
    QuestId = StringOf(object, "quest_id").value_or("");
    TaskId = StringOf(object, "task_id").value_or("");
    if (object->contains("before_count") && (*object)["before_count"].is_number_integer()) {
        // Read as 64 bits and limited before it is narrowed, so that a count beyond the range of
        // int cannot wrap: 3000000000 becomes 2147483647, and -5 becomes 0. A fraction or a string
        // is not read at all.
        const auto count = (*object)["before_count"].get<std::int64_t>();
        BeforeCount = static_cast<int>(std::clamp<std::int64_t>(count, 0, std::numeric_limits<int>::max()));
    }
}

// The base class is initialized first and takes a copy of the id; only then is the parameter moved
// into EntryId. Moving it into the base as well would leave EntryId with a moved-from string.
ParkChatRoomObjectPickupMessage::ParkChatRoomObjectPickupMessage(std::string mycode, std::string entryId, int quantity)
    : ParkChatRoomMessageData(std::move(mycode), entryId, {quantity}), EntryId(std::move(entryId)), Quantity(quantity)
{}

// EntryId copies the member ActM, since the parameter `actM` has already been moved into the base
// class. The id may be empty, but the quantity must be there.
ParkChatRoomObjectPickupMessage::ParkChatRoomObjectPickupMessage(std::string mycode, std::string actM,
                                                                 std::vector<int> actP)
    : ParkChatRoomMessageData(std::move(mycode), std::move(actM), std::move(actP)), EntryId(ActM), Quantity(At(ActP, 0))
{}

} // namespace Verant::Pomlet::Park
