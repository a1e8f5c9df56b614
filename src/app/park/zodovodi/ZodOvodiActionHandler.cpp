/*
 * Turns a typed command or a chosen spell into a trick message for the room's chat. The text leads
 * to a spell, the spell to the one variant that fits the own creature and the current time, and
 * that variant's trick id to a gate, behind which a switch on the trick's kind sends the cast,
 * asks the player for more, or opens a layer. The gate reads the running tricks and the blocked
 * kinds, which this code consults but does not fill. The steps behind the gate rely on what it has
 * checked, so a new way of casting has to enter through `ActivateZodOvodi`.
 */
#include "app/park/zodovodi/ZodOvodiActionHandler.h"

#include "app/core/NotAvailable.h"
#include "app/core/TimeUtility.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/master/MasterHandler.h"
#include "app/master/creatures/PomletMasterRepository.h"
#include "app/master/tricks/ZodOvodiLevelMasterRepository.h"
#include "app/master/tricks/ZodOvodiMasterRepository.h"
#include "app/master/tricks/ZodOvodiSpellMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/progress/IUserZodOvodiModel.h"
#include "app/network/ProtoExtension.h"
#include "app/park/ParkDefines.h"
#include "app/park/chat/ChatRoomHandler.h"
#include "app/park/chat/ParkChatRoomMessageData.h"
#include "app/park/footer/ParkFooterLayerBase.h"
#include "app/park/log/ParkChatLogHandler.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/player/ParkTaskProcessor.h"
#include "app/park/zodovodi/ZodOvodiAction.h"
#include "app/park/zodovodi/ZodOvodiActionHolder.h"
#include "app/park/zodovodi/ZodOvodiActionRoom.h"
#include "app/park/zodovodi/ZodOvodiActionUtils.h"
#include "engine/core/Parse.h"
#include "engine/core/Random.h"
#include "engine/core/Unicode.h"
#include "engine/scene/Node.h"
#include "master/pomlet_master.pb.h"
#include "master/trick_master.pb.h"
#include "trick/zodovodi.pb.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace Verant::Pomlet::Park {

namespace {

using ::trick_enum::ZodovodiVariantConditionType;

/// How strongly a variant claims its spell: a dated one before a group's, a group's before a level's, and a higher
/// level before a lower one, while level requirements stay below the group's weight.
int VariantRank(const ::master::MstZodovodi& row)
{
    // The weights keep the three criteria apart as long as levels stay below 10000. A dated
    // variant without group or level scores 100000, a group's variant for level 30 scores 10030
    // and a plain one for level 50 scores 50, so they are preferred in that order.
    constexpr int DatedWeight = 100000;
    constexpr int GroupWeight = 10000;
    int rank = row.start_at() != 0 ? DatedWeight : 0;
    // Only a start date counts as dated above: a row with nothing but an end date competes as an
    // undated one.
    if (!ZodOvodiActionUtils::GetPomletGroupId(row).empty())
        rank += GroupWeight;
    return rank + ZodOvodiActionUtils::GetPomletLevel(row);
}

/// A seed that every client draws the same numbers from: from 0 up to, but not including, 2147483647.
std::int32_t DrawSeed()
{
    return Random::Shared().Range(0, 2147483647);
}

} // namespace

ZodOvodiActionHandler::ZodOvodiActionHandler(IAppHandlers& appHandlers, Room room,
                                             Ref<const ZodOvodiActionHolder> holder)
    : AbstractHandler(appHandlers),
      room(std::move(room)),
      zodOvodiActionHolder(std::move(holder)),
      spotTaskProcessor(Make<ParkTaskProcessor>())
{
    // The copies stand in the room's scene, so that a kind's components run as any other's; without a scene, as in
    // a test of the rules, they stand apart.
    const Ref<Node> scene = this->room.sceneTransform.Lock();
    // The scene is read from the member, as the parameter of the same name has already been moved
    // from. A scene that is gone counts like one that was never given.
    actionRoot = scene ? Node::Create("ZodOvodiActions", scene) : Node::CreateDetached("ZodOvodiActions");
    actionRoom = MakeActionRoom();
}

ZodOvodiActionHandler::ZodOvodiActionHandler(IAppHandlers& appHandlers, Room room)
    : ZodOvodiActionHandler(appHandlers, std::move(room), ZodOvodiActionHolder::LoadBuiltIn())
{}

ZodOvodiActionHandler::~ZodOvodiActionHandler()
{
    // This handler created the root, also when it hangs in the room's scene, so it takes it away
    // itself instead of leaving it to the room.
    actionRoot->Destroy();
}

Callback<void(ZodOvodiActionHandler::Spell)> ZodOvodiActionHandler::SpellSelection(Owner room,
                                                                                   Ref<ZodOvodiActionHandler> handler)
{
    // The lambda holds a strong reference, so the handler lives at least as long as this callback.
    // A null spell may arrive here; the overload it calls ignores it.
    return {room, [handler = std::move(handler)](const Spell& spell) { handler->ActivateZodOvodiBySpell(spell); }};
}

void ZodOvodiActionHandler::SetForbiddenZodOvodiActionTypes(std::vector<ZodOvodiActionType> types)
{
    forbiddenZodOvodiActionTypes = std::move(types);
    // The gate looks at the blocked kinds, not at this list, so the blocked kinds must be worked
    // out again before a new list has any effect on casting.
    RefreshSpellTriggerInteractable();
}

Ref<ParkPlayer> ZodOvodiActionHandler::SelfPlayer() const
{
    if (Ref<ParkPlayer> player = selfPlayer.Lock())
        return player;
    // The weak handle is empty before a player is set and after that player is gone; then the room
    // is asked each time and the answer is not stored. Callers must expect null.
    return room.getSelfPlayer ? room.getSelfPlayer() : nullptr;
}

std::string ZodOvodiActionHandler::SelfPomletUid() const
{
    const Ref<ParkPlayer> self = SelfPlayer();
    const Ref<ParkPomlet> pomlet = self ? self->Pomlet() : nullptr;
    return pomlet ? pomlet->PomletUid() : std::string();
}

const std::string& ZodOvodiActionHandler::OwnMycode() const
{
    return UserModel().Account().Mycode();
}

// Typed commands and spells

bool ZodOvodiActionHandler::ActivateZodOvodiByCommand(const std::string& text)
{
    const int homLevel = UserModel().Account().Level();
    // The whole text is tried as a command first, so that an exact command wins over a shorter one
    // that merely begins the text. An exact match that the player has not acquired does not end
    // the search; it falls through to the second look below.
    if (const auto [spell, command] = GetSpellByCommand(text, true); IsAcquiredSpell(spell, homLevel)) {
        ActivateZodOvodiBySpell(spell->mst_zodovodi_spell_id(), {}, text);
        // True means that the text was a command, not that the trick was cast: the gate may have
        // refused it, and the text is still kept out of the chat.
        return true;
    }
    const auto [spell, command] = GetSpellByCommand(text, false);
    // The empty command must be turned away here: the loop below would find an empty string at
    // position 0 for ever and never end.
    if (!IsAcquiredSpell(spell, homLevel) || command.empty())
        return false;
    // Only the gas trick takes a word after its command: the note it sounds.
    std::string remainder = text;
    // Each occurrence of the command is removed, not just the leading one. With a command "gas",
    // the text "gas re" leaves " re", which is trimmed to "re" and then checked as a note.
    for (auto found = remainder.find(command); found != std::string::npos; found = remainder.find(command))
        remainder.erase(found, command.size());
    remainder = TrimWhiteSpace(remainder);
    // Any other kind of trick, or a remainder that is no note, makes the text ordinary chat: a
    // sentence that happens to begin with a command is still said.
    if (GetZodOvodiActionType(spell->mst_zodovodi_spell_id()) != ZodOvodiActionType::Gas ||
        !ZodOvodiActionUtils::IsGasMusicalScale(remainder))
        return false;
    ActivateZodOvodiBySpell(spell->mst_zodovodi_spell_id(), remainder, text);
    return true;
}

std::pair<ZodOvodiActionHandler::Spell, std::string>
ZodOvodiActionHandler::GetSpellByCommand(const std::string& command, bool perfectMatching) const
{
    if (!zodOvodiActionHolder)
        return {};
    // The first match in the table's order wins. For prefixes this matters: if "rain" stood before
    // "rainbow", the text "rainbow x" would give "rain".
    for (const ZodOvodiActionHolder::Item& item : zodOvodiActionHolder->List()) {
        // Every text starts with the empty string, so an item without a command would otherwise
        // match whatever is typed.
        if (item.command.empty())
            continue;
        const bool matches = perfectMatching ? command == item.command : command.starts_with(item.command);
        // The spell can be null here while the command is filled, when the master has no row for
        // the item. The search does not go on to later items then; callers reject the null through
        // `IsAcquiredSpell`.
        if (matches)
            return {GetSpellByZodOvodiId(item.zodOvodiId), item.command};
    }
    return {};
}

ZodOvodiActionHandler::Spell ZodOvodiActionHandler::GetSpellByZodOvodiId(const std::string& zodOvodiId) const
{
    // Goes from trick to variant row to spell, and gives null if either row is missing.
    const auto row = Master().ZodOvodi().GetOrDefault(zodOvodiId);
    return row ? Master().ZodOvodiSpellList().GetOrDefault(row->spell_id()) : nullptr;
}

bool ZodOvodiActionHandler::IsAcquiredSpell(const Spell& spell, int homLevel) const
{
    if (!spell)
        return false;
    const std::string& spellId = spell->mst_zodovodi_spell_id();
    for (const auto& learnt : UserModel().ZodOvodi().UserZodovodis())
        if (learnt->mst_zodovodi_spell_id() == spellId)
            return true;
    // A spell not learnt is looked up among the level rows, whose id is compared with the spell's
    // id. The first such row decides: if it asks for level 10, then 10 is enough and 9 is not. A
    // spell in neither list is not acquired.
    for (const auto& level : Master().ZodOvodiLevel().ZodOvodiLevels())
        if (level->mst_zodovodi_level_id() == spellId)
            return homLevel >= level->hom_level();
    return false;
}

ZodOvodiActionType ZodOvodiActionHandler::GetZodOvodiActionType(const std::string& spellId) const
{
    if (!zodOvodiActionHolder)
        return ZodOvodiActionType::None;
    // Dates and conditions of the variants play no part, so the kind is known even when no variant
    // could be cast at the moment. Variants the holder has no kind for are passed over.
    for (const auto& row : Master().ZodOvodi().Settings())
        if (row->spell_id() == spellId)
            if (const ZodOvodiActionType type = zodOvodiActionHolder->GetType(row->mst_zodovodi_id());
                type != ZodOvodiActionType::None)
                return type;
    return ZodOvodiActionType::None;
}

void ZodOvodiActionHandler::ActivateZodOvodiBySpell(const Spell& spell)
{
    if (spell)
        ActivateZodOvodiBySpell(spell->mst_zodovodi_spell_id());
}

void ZodOvodiActionHandler::ActivateZodOvodiBySpell(const std::string& spellId, const std::string& option,
                                                    const std::string& command)
{
    // Without a player or a creature these stay 0 and empty, which rules out variants that ask for
    // a higher level or a named group.
    int level = 0;
    std::string groupId;
    if (const Ref<ParkPlayer> self = SelfPlayer()) {
        if (const Ref<ParkPomlet> pomlet = self->Pomlet()) {
            level = pomlet->Level();
            // A creature whose species the master lacks has no group: only variants without one fit it.
            if (const auto species = Master().Pomlet().GetOrDefault(pomlet->PomletId()))
                groupId = species->pomlet_group_id();
        }
    }
    // When no variant fits, the id is empty and still goes to the gate, which silently refuses an
    // id that the holder has no action for.
    ActivateZodOvodi(GetZodOvodiId(spellId, level, groupId), option, command);
}

std::string ZodOvodiActionHandler::GetZodOvodiId(const std::string& spellId, int pomletLevel,
                                                 const std::string& pomletGroupId) const
{
    // Supplies the live master rows, the holder and the clock to the static selection, which
    // depends on its arguments alone. The time is in milliseconds, so the rows' dates are compared
    // in that unit. Without a holder no row can be performed and the result is empty.
    return SelectZodOvodiId(
        Master().ZodOvodi().Settings(),
        [this](const std::string& zodOvodiId) {
            return zodOvodiActionHolder && static_cast<bool>(zodOvodiActionHolder->Get(zodOvodiId));
        },
        spellId, pomletLevel, pomletGroupId, TimeUtility::GetCurrentUnixTimestampMillis());
}

std::string ZodOvodiActionHandler::SelectZodOvodiId(const std::vector<Ref<const ::master::MstZodovodi>>& rows,
                                                    const std::function<bool(const std::string&)>& canPerform,
                                                    const std::string& spellId, int pomletLevel,
                                                    const std::string& pomletGroupId, std::int64_t now)
{
    std::vector<Ref<const ::master::MstZodovodi>> candidates;
    for (const auto& row : rows) {
        // Zero leaves that side of the period open, and both ends are inclusive: a row from 1000
        // to 2000 still counts at 2000 but not at 2001.
        const bool started = row->start_at() == 0 || row->start_at() <= now;
        const bool notEnded = row->end_at() == 0 || row->end_at() >= now;
        // Both conditions must hold. A row that needs only one, or none, leaves the other at the
        // type that is true for everyone.
        const bool fits = IsValidCondition(row->varcond1_type(), row->varcond1_value(), pomletLevel, pomletGroupId) &&
                          IsValidCondition(row->varcond2_type(), row->varcond2_value(), pomletLevel, pomletGroupId);
        if (row->spell_id() == spellId && started && notEnded && fits && canPerform(row->mst_zodovodi_id()))
            candidates.push_back(row);
    }
    if (candidates.empty())
        return {};
    // Highest rank first. The sort is stable, so among equal ranks the row that comes first in the
    // master wins and the choice does not vary between calls.
    std::ranges::stable_sort(candidates, std::greater<>(), [](const auto& row) { return VariantRank(*row); });
    return candidates.front()->mst_zodovodi_id();
}

bool ZodOvodiActionHandler::IsValidCondition(ZodovodiVariantConditionType conditionType,
                                             const std::string& conditionValue, int pomletLevel,
                                             const std::string& pomletGroupId)
{
    switch (conditionType) {
    case ::trick_enum::ZODOVODI_VARIANT_CONDITION_NONE:
        return true;
    case ::trick_enum::POMLET_LEVEL: {
        // The level is a minimum: "10" admits a creature of level 10 and above. A value that is
        // not a number never fits.
        const std::optional<int> level = ParseInt(conditionValue);
        return level && pomletLevel >= *level;
    }
    case ::trick_enum::POMLET_RACE:
        return conditionValue == pomletGroupId;
    // A condition of an unknown type excludes its variant, rather than letting it be cast without
    // the check it asks for.
    default:
        return false;
    }
}

// The gate and the casts

ZodOvodiActionHandler::Refusal ZodOvodiActionHandler::CheckActivation(const std::string& zodOvodiId,
                                                                      ZodOvodiActionType type) const
{
    const Ref<ParkPlayer> self = SelfPlayer();
    // A player with a task still in hand cannot cast, nor can one who is carrying a figure. These
    // states pass by themselves, so the refusal shows nothing.
    if (!self || !self->Ready() || self->RunningTaskExists() || (room.isDraggingCreature && room.isDraggingCreature()))
        return Refusal::Silent;
    // Only tricks that the own player set off hold back the next cast; a blocking trick of
    // somebody else does not.
    for (const Action& running : runningZodOvodiActionList)
        if (running->BlockNextAction() && running->ActivatorMycode() == self->MyCode())
            return Refusal::Silent;
    if (!zodOvodiActionHolder || !zodOvodiActionHolder->Get(zodOvodiId) ||
        std::ranges::find(blockedZodOvodiActionTypes, type) != blockedZodOvodiActionTypes.end())
        return Refusal::Silent;
    const auto row = Master().ZodOvodi().GetOrDefault(zodOvodiId);
    const auto spell = row ? Master().ZodOvodiSpellList().GetOrDefault(row->spell_id()) : nullptr;
    // Membership comes last, so that the message about it appears only for a cast that nothing
    // else stands against. A trick whose row or spell is missing from the master has no such
    // condition and passes.
    if (spell && ProtoExtension::IsVoxMemberOnly(*spell) && !UserModel().Account().IsVoxMember().Value())
        return Refusal::MembersOnly;
    return Refusal::None;
}

void ZodOvodiActionHandler::ActivateZodOvodi(const std::string& zodOvodiId, const std::string& option,
                                             const std::string& command)
{
    // Without a holder the kind is `None`, and the gate then refuses because it needs the holder
    // too.
    const ZodOvodiActionType type =
        zodOvodiActionHolder ? zodOvodiActionHolder->GetType(zodOvodiId) : ZodOvodiActionType::None;
    switch (CheckActivation(zodOvodiId, type)) {
    case Refusal::Silent:
        return;
    case Refusal::MembersOnly:
        LayerHandler().AddToast(GetChatErrorMessage(ParkDefines::NotVoxMemberErrorCode));
        return;
    case Refusal::None:
        break;
    }
    Dispatch(type, zodOvodiId, option, command);
}

void ZodOvodiActionHandler::Dispatch(ZodOvodiActionType type, const std::string& zodOvodiId, const std::string& option,
                                     const std::string& command)
{
    using enum ZodOvodiActionType;
    const std::string& mycode = OwnMycode();
    // Holder, action and own player are used below without null checks, because the gate has just
    // found all three. Calling this without the gate would break that.
    const Ref<ZodOvodiAction> prototype = zodOvodiActionHolder->Get(zodOvodiId);
    switch (type) {
    case Stamp:
    case Freeze:
    case Balloon:
    case Stone:
        // These kinds need nothing beyond the own creature as their target. Like the other sending
        // cases, this only hands the message to the chat and creates no running trick on the spot.
        SendWithEcho(ZodOvodiActionParameters::CreateForMyPomletTarget(zodOvodiId, mycode, command, SelfPomletUid()));
        return;
    case Pair:
        if (room.resetDraggingCreatureMotion)
            room.resetDraggingCreatureMotion();
        // The attach type is read from the player at the moment of casting and travels in the
        // message, so receivers need not work it out from their own view of the player.
        SendWithEcho(ZodOvodiActionParameters::CreateForPair(zodOvodiId, mycode, command, SelfPomletUid(),
                                                             SelfPlayer()->GetNextAttachType()));
        return;
    case Gas:
        SendWithEcho(ZodOvodiActionParameters::CreateForGas(zodOvodiId, mycode, command, SelfPomletUid(), option));
        return;
    case Snow:
    case Rain:
        // A spot effect belongs to the whole room, so its message names no creature.
        SendWithEcho(ZodOvodiActionParameters::CreateForSpotEffect(zodOvodiId, mycode, command));
        return;
    case Gift:
        // The seed is drawn once, by the caster, and sent along. Drawing it on the receiving side
        // would give each client a different outcome.
        SendWithEcho(ZodOvodiActionParameters::CreateForGift(zodOvodiId, mycode, command, SelfPomletUid(), DrawSeed()));
        return;
    case Fire:
        SendWithEcho(ZodOvodiActionParameters::CreateForFire(zodOvodiId, mycode, command, SelfPomletUid(), DrawSeed()));
        return;
    case Ghost:
        SendWithEcho(ZodOvodiActionParameters::CreateForGhost(zodOvodiId, mycode, command, DrawSeed()));
        return;
    case Flower:
        ActivateFlowerZodOvodi(zodOvodiId, command);
        return;
    case CupidArrow:
        ActivateCupidArrowZodOvodi(zodOvodiId, command);
        return;
    case Sleep:
        ActivateSleepZodOvodi(zodOvodiId, command, *prototype);
        return;
    case ScaleBig:
        ActivateScaleZodOvodi(zodOvodiId, PotCellObject::ScaleStatusType::Maximum, true, command);
        return;
    case ScaleSmall:
        ActivateScaleZodOvodi(zodOvodiId, PotCellObject::ScaleStatusType::Minimum, false, command);
        return;
    case WordsBomb:
        ActivateWordsBombZodOvodi(zodOvodiId, command, *prototype);
        return;
    case Teach:
        ActivateTeachZodOvodi(zodOvodiId, command, *prototype);
        return;
    case Time:
        ActivateTimeZodOvodi(zodOvodiId, command, *prototype);
        return;
    case VerEra:
        // The task may go on after this call has returned, which is why it takes its strings by
        // value. Nobody waits for it here.
        ActivateVerEraZodOvodi(zodOvodiId, command).Forget();
        return;
    case Key:
        ActivateKeyZodOvodi(zodOvodiId, command);
        return;
    case Log:
        ActivateLogZodOvodi(zodOvodiId);
        return;
    case Join:
        // Opens something on the own screen only; no message goes to the room.
        if (room.openJoinUpLayer)
            room.openJoinUpLayer();
        return;
    case Photo:
        if (room.openParkPhoto)
            room.openParkPhoto();
        return;
    // These kinds are not cast from here. They are listed instead of using a default, so that a
    // compiler which checks switches can point out a kind added later.
    case None:
    case SleepEffect:
    case MysteryFeed:
        return;
    }
}

void ZodOvodiActionHandler::ActivateFlowerZodOvodi(const std::string& zodOvodiId, const std::string& command)
{
    const Ref<ParkPlayer> self = SelfPlayer();
    const Ref<ParkHom> hom = self->Diz();
    const Ref<ParkPomlet> pomlet = self->Pomlet();
    // The gate has made sure of the player but not of its two figures, and the message needs the
    // position of both.
    if (!hom || !pomlet)
        return;
    // A number in [0, 1) times 2^32, as the flower's sharing out is drawn from the whole unsigned range.
    const auto seed = static_cast<std::int64_t>(static_cast<double>(Random::Shared().Value()) * 4294967296.0);
    // The seed needs 64 bits: a draw of 0.5 gives 2147483648, one more than a signed 32-bit number
    // holds. Positions and level are those at the moment of casting.
    SendWithEcho(ZodOvodiActionParameters::CreateForFlower(zodOvodiId, OwnMycode(), command, hom->GetCellPosition(),
                                                           pomlet->GetCellPosition(), pomlet->Level(), seed));
}

void ZodOvodiActionHandler::ActivateLogZodOvodi(const std::string& zodOvodiId)
{
    const Ref<ParkChatLogHandler> log = room.viewChatLogHandler.Lock();
    const bool shown = log && log->SwitchLogLayer();
    // The footer follows what the switch reports, so the spell is lit while the log is shown. If
    // the log handler is gone, the light is put out.
    SetZodOvodiPanelHighlight(SpellIdOf(zodOvodiId), shown);
}

void ZodOvodiActionHandler::SetZodOvodiPanelHighlight(const std::string& spellId, bool enable)
{
    // Both the callback and the footer it returns may be missing, in which case the request is
    // dropped and not made up for later.
    if (const Ref<ParkFooterLayerBase> footer = room.getFooter ? room.getFooter() : nullptr)
        footer->SetZodOvodiHighlight(spellId, enable);
}

void ZodOvodiActionHandler::SetZodOvodiPanelObjectSelection(const std::string& spellId, bool enable)
{
    if (const Ref<ParkFooterLayerBase> footer = room.getFooter ? room.getFooter() : nullptr)
        footer->SetZodOvodiObjectSelection(spellId, enable);
}

std::string ZodOvodiActionHandler::SpellIdOf(const std::string& zodOvodiId) const
{
    // Casts carry trick ids while the footer marks spells, so an id has to be translated first. An
    // unknown trick gives an empty id.
    const auto row = Master().ZodOvodi().GetOrDefault(zodOvodiId);
    return row ? row->spell_id() : std::string();
}

// Sending

void ZodOvodiActionHandler::SendWithEcho(const ZodOvodiActionParameters& parameters)
{
    // The connection is asked for at every send, since a stored one would be stale after a
    // reconnection. Without one the cast is dropped and the player is not told; `SendConfirmed` is
    // the way to learn of a failure.
    if (const Ref<ChatRoomHandler> chat = (room.getChatRoomHandler ? room.getChatRoomHandler() : nullptr))
        chat->SendZodOvodi(OwnMycode(), parameters.ToJson(), false);
}

void ZodOvodiActionHandler::SendWithoutEcho(const ZodOvodiActionParameters& parameters)
{
    // Differs from `SendWithEcho` only in the last argument, which tells the chat to leave out the
    // sender's echo.
    if (const Ref<ChatRoomHandler> chat = (room.getChatRoomHandler ? room.getChatRoomHandler() : nullptr))
        chat->SendZodOvodi(OwnMycode(), parameters.ToJson(), true);
}

void ZodOvodiActionHandler::SendConfirmed(const ZodOvodiActionParameters& parameters,
                                          Callback<void(bool, std::string)> onResult)
{
    const Ref<ChatRoomHandler> chat = (room.getChatRoomHandler ? room.getChatRoomHandler() : nullptr);
    if (!chat) {
        // With no connection the result is reported at once, before this method returns, so
        // callers must be ready to hear it while still inside the call.
        onResult(false, GetChatErrorMessage(ParkDefines::TimeOutErrorCode));
        return;
    }
    // The answer comes later, so the lambda keeps its own copy of `onResult`, and the callback
    // names this handler as its owner. Success is reported with an empty text, a refusal with the
    // text for the server's error.
    chat->SendZodOvodi(
        OwnMycode(), parameters.ToJson(),
        ChatRoomHandler::ResultCallback{this, [onResult](bool success, const ChatRoomHandler::Message& answer) {
                                            onResult(success, success ? std::string() : GetErrorMessage(answer.Get()));
                                        }});
}

} // namespace Verant::Pomlet::Park
