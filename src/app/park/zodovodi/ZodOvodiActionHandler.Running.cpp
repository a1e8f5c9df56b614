/*
 * Keeps the list of tricks now running in the room and decides which new ones may join it. An
 * activated trick is merged into a running one, displaces others, is turned away or is appended;
 * each change of the list recomputes the blocked types and switches the footer's spell buttons.
 * The queries, the permission checks and the word and reaction handlers read that same list. Room
 * state from the server is turned into tricks and queued as tasks, and the ids of area entries are
 * remembered so that a repeated state does not lay them twice. After disposal the list stays
 * empty, because late activations are disposed on arrival.
 */
#include "app/park/zodovodi/ZodOvodiActionHandler.h"

#include "app/core/TimeUtility.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/master/tricks/ZodOvodiMasterRepository.h"
#include "app/master/tricks/ZodOvodiSpellMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/park/footer/ParkFooterLayerBase.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/player/ParkTaskProcessor.h"
#include "app/park/zodovodi/ParkAreaStateObjectHandler.h"
#include "app/park/zodovodi/ZodOvodiAction.h"
#include "app/park/zodovodi/ZodOvodiActionHolder.h"
#include "app/park/zodovodi/ZodOvodiActionHooks.h"
#include "chatgen1/chatarea/chatarea.pb.h"
#include "chatgen1/chatspot/chatspot.pb.h"
#include "engine/reactive/Streams.h"
#include "engine/scene/Node.h"
#include "master/item_master.pb.h"
#include "master/trick_master.pb.h"

#include <algorithm>

namespace Verant::Pomlet::Park {

namespace {

bool Lists(ZodOvodiAction::Types types, ZodOvodiActionType type)
{
    return std::ranges::find(types, type) != types.end();
}

} // namespace

void ZodOvodiActionHandler::SetSelfPlayer(Ref<ParkPlayer> player)
{
    selfPlayer = player;
    // The old watch goes before the new player is examined, so a null player or one without an
    // avatar leaves no watch on the previous avatar.
    selfAttachWatch = {};
    const Ref<ParkHom> hom = player ? player->Diz() : nullptr;
    if (!hom)
        return;
    // The avatar tells nobody when it takes its creature up or gets on it; its join is read each frame instead.
    const Weak<ParkHom> watched = hom;
    // The watch holds the avatar weakly and so does not keep it alive; once it is gone the reading
    // falls back to None. The first reading is skipped because it is the starting value, not a
    // change.
    selfAttachWatch = Streams::Watch([watched] {
                          const Ref<ParkHom> avatar = watched.Lock();
                          return avatar ? avatar->AttachType() : ExternalPomletAttachType::None;
                      })
                          .Skip(1)
                          .Subscribe(&*hom, [this](ExternalPomletAttachType) { RefreshSpellTriggerInteractable(); });
}

// The activation rules

void ZodOvodiActionHandler::OnActiveZodOvodiAction(ZodOvodiAction& activated)
{
    // The rules run in a fixed order: merging, displacing, blocking, joining. Displacing comes
    // before the block check, so a trick that has just been displaced can no longer block the new
    // one, and a new trick that is then refused has still ended those it displaces. The new trick
    // enters the list only at the end, so none of the rules can match it against itself.
    const Action action(&activated);
    if (disposed) {
        action->Dispose();
        return;
    }
    // The list may change while it is walked: each merge or disposal raises the disposed trick's own event.
    const std::vector<Action> running = runningZodOvodiActionList;
    // The first running trick that accepts the merge ends the search. The walk is over a copy,
    // which may still hold tricks disposed during an earlier step, hence the IsDisposed test.
    for (const Action& other : running) {
        if (!other->IsDisposed() && other->Merge(*action)) {
            // The absorbed trick never joins the list, yet its command must still reach the word
            // bombs, so it is checked here before the disposal.
            CheckWordsBomb(*action);
            action->Dispose();
            return;
        }
    }
    const ZodOvodiActionType type = action->Type();
    const std::string& caster = action->ActivatorMycode();
    // The first uniqueness rule ends tricks of the same type by the same caster, the second those
    // by anyone. With Pair running for both a and b, a new Pair by a ends one under the first rule
    // and both under the second.
    if (action->UniqueInSelf())
        DisposeRunning(
            [&](const ZodOvodiAction& other) { return other.ActivatorMycode() == caster && other.Type() == type; });
    if (action->UniqueInRoom())
        DisposeRunning([&](const ZodOvodiAction& other) { return other.Type() == type; });
    if (const auto disposeTypes = action->DisposeZodOvodiActionTypes(); !disposeTypes.empty())
        DisposeRunning([&](const ZodOvodiAction& other) {
            return other.ActivatorMycode() == caster && Lists(disposeTypes, other.Type());
        });

    // A room-wide block counts whoever cast either trick. A self block is weighed only when this
    // client's own player cast both, so another player's new trick is not refused here because of
    // that player's self blocks.
    const bool selfCast = caster == OwnMycode();
    const bool blocked = std::ranges::any_of(runningZodOvodiActionList, [&](const Action& other) {
        return Lists(other->BlockZodOvodiActionTypesInRoom(), type) ||
               (selfCast && other->ActivatorMycode() == caster && Lists(other->BlockZodOvodiActionTypesInSelf(), type));
    });
    if (blocked) {
        action->Dispose();
        return;
    }
    // The bombs are asked before the trick is appended, so a WordsBomb is not set off by the
    // command it was cast with.
    CheckWordsBomb(*action);
    runningZodOvodiActionList.push_back(action);
    RefreshSpellTriggerInteractable();
}

void ZodOvodiActionHandler::OnInactiveZodOvodiAction(ZodOvodiAction& action)
{
    RemoveRunningZodOvodiAction(action);
}

// Tricks are matched by address, not by type or id, since several equal ones may run at once. A
// trick that was merged or refused was never listed; it is not found, and the buttons are left
// alone.
void ZodOvodiActionHandler::RemoveRunningZodOvodiAction(const ZodOvodiAction& action)
{
    const auto found = std::ranges::find(runningZodOvodiActionList, &action, [](const Action& running) {
        return static_cast<const ZodOvodiAction*>(running.Get());
    });
    if (found == runningZodOvodiActionList.end())
        return;
    runningZodOvodiActionList.erase(found);
    RefreshSpellTriggerInteractable();
}

void ZodOvodiActionHandler::DisposeRunning(const std::function<bool(const ZodOvodiAction&)>& test)
{
    // Disposing a trick can take it out of the member list through its own event, so the walk uses
    // a copy, which also keeps each trick alive until the loop ends.
    const std::vector<Action> running = runningZodOvodiActionList;
    for (const Action& other : running)
        if (test(*other))
            other->Dispose();
}

// The spells that can be cast

void ZodOvodiActionHandler::RefreshSpellTriggerInteractable()
{
    // Blocked types are collected from the running tricks first and then from the state of the
    // player and the area. The result is stored even when there is no footer yet, while the
    // buttons are touched only when both footer and holder exist.
    std::vector<ZodOvodiActionType> types;
    const std::string& own = OwnMycode();
    // Room blocks are taken from every running trick, self blocks only from those this client's
    // player cast, matching the test made on activation.
    for (const Action& running : runningZodOvodiActionList) {
        std::ranges::copy(running->BlockZodOvodiActionTypesInRoom(), std::back_inserter(types));
        if (running->ActivatorMycode() == own)
            std::ranges::copy(running->BlockZodOvodiActionTypesInSelf(), std::back_inserter(types));
    }
    const Ref<ParkPlayer> self = SelfPlayer();
    const Ref<ParkHom> hom = self ? self->Diz() : nullptr;
    if (zodOvodiActionHolder) {
        // While the avatar is attached in whatever way, each held trick whose template refuses
        // activation in that state is blocked. This is why a change of AttachType has to trigger a
        // refresh.
        if (hom && hom->AttachType() != ExternalPomletAttachType::None)
            for (const ZodOvodiActionHolder::Item& item : zodOvodiActionHolder->List())
                if (const Ref<ZodOvodiAction> prototype = zodOvodiActionHolder->GetTemplate(item);
                    prototype && prototype->BlockActivationInAttach())
                    types.push_back(prototype->Type());
        if (self && !self->CanAttach())
            types.push_back(ZodOvodiActionType::Pair);
        if (const Ref<ParkAreaStateObjectHandler> objects = room.areaStateObjectHandler.Lock()) {
            // VerEra is judged by the object count only if the holder has a trick of that type;
            // otherwise there is no button to switch off.
            if (!zodOvodiActionHolder->GetZodOvodiId(ZodOvodiActionType::VerEra).empty() &&
                !objects->CheckObjectCount(AreaStateObjectType::Dd))
                types.push_back(ZodOvodiActionType::VerEra);
            if (objects->SecretRoomKeyExists(own))
                types.push_back(ZodOvodiActionType::Key);
        }
    }
    blockedZodOvodiActionTypes.clear();
    // Repeats are dropped and first occurrences keep their order: Pair, Key, Pair becomes Pair,
    // Key. The forbidden types are appended afterwards without that check, so a type may stand
    // twice, which only disables the same button again.
    for (const ZodOvodiActionType type : types)
        if (std::ranges::find(blockedZodOvodiActionTypes, type) == blockedZodOvodiActionTypes.end())
            blockedZodOvodiActionTypes.push_back(type);
    blockedZodOvodiActionTypes.insert(blockedZodOvodiActionTypes.end(), forbiddenZodOvodiActionTypes.begin(),
                                      forbiddenZodOvodiActionTypes.end());

    const Ref<ParkFooterLayerBase> footer = room.getFooter ? room.getFooter() : nullptr;
    if (!footer || !zodOvodiActionHolder)
        return;
    std::vector<std::string> disabled;
    // Blocking is by type but buttons go by spell id, so each blocked type is translated through
    // the held items. If several held tricks map to one spell, a single blocked one is enough to
    // disable it.
    for (const ZodOvodiActionType type : blockedZodOvodiActionTypes)
        for (const ZodOvodiActionHolder::Item& item : zodOvodiActionHolder->List())
            if (const Ref<ZodOvodiAction> prototype = zodOvodiActionHolder->GetTemplate(item);
                prototype && prototype->Type() == type)
                disabled.push_back(SpellIdOf(item.zodOvodiId));
    for (const std::string& spellId : disabled)
        footer->SetZodOvodiInteractable(spellId, false);
    // Every other spell in the master list is switched on explicitly, since a button disabled by
    // an earlier refresh would otherwise stay off after its block ended.
    for (const Spell& spell : Master().ZodOvodiSpellList().Settings())
        if (std::ranges::find(disabled, spell->mst_zodovodi_spell_id()) == disabled.end())
            footer->SetZodOvodiInteractable(spell->mst_zodovodi_spell_id(), true);
}

// Queries

std::vector<ZodOvodiActionHandler::Action>
ZodOvodiActionHandler::GetRunningZodOvodiActions(const std::string& mycode) const
{
    // The queries return a new list in order of activation. Callers can therefore end tricks while
    // walking the result without disturbing the loop.
    std::vector<Action> found;
    std::ranges::copy_if(runningZodOvodiActionList, std::back_inserter(found),
                         [&](const Action& action) { return action->ActivatorMycode() == mycode; });
    return found;
}

std::vector<ZodOvodiActionHandler::Action>
ZodOvodiActionHandler::GetRunningZodOvodiActions(const std::string& mycode, ZodOvodiActionType type) const
{
    std::vector<Action> found;
    std::ranges::copy_if(runningZodOvodiActionList, std::back_inserter(found), [&](const Action& action) {
        return action->ActivatorMycode() == mycode && action->Type() == type;
    });
    return found;
}

std::vector<ZodOvodiActionHandler::Action>
ZodOvodiActionHandler::GetRunningZodOvodiActions(ZodOvodiActionType type) const
{
    std::vector<Action> found;
    std::ranges::copy_if(runningZodOvodiActionList, std::back_inserter(found),
                         [&](const Action& action) { return action->Type() == type; });
    return found;
}

std::vector<ZodOvodiActionHandler::Action>
ZodOvodiActionHandler::GetRunningZodOvodiActionsByZodOvodiId(const std::string& zodOvodiId) const
{
    std::vector<Action> found;
    std::ranges::copy_if(runningZodOvodiActionList, std::back_inserter(found),
                         [&](const Action& action) { return action->Parameters().ZodOvodiIdOrEmpty() == zodOvodiId; });
    return found;
}

std::vector<std::string>
ZodOvodiActionHandler::GetRunningSharableZodOvodiActionParameters(const std::string& mycode) const
{
    std::vector<std::string> texts;
    for (const Action& action : runningZodOvodiActionList) {
        // Only tricks whose start message may be shared are passed on, and the command is taken
        // out of the parameters before they become JSON.
        if (action->ActivatorMycode() != mycode || !action->SharableInitMessage())
            continue;
        ZodOvodiActionParameters parameters = action->Parameters();
        parameters.AdditionalParameters().RemoveCommand();
        texts.push_back(parameters.ToJson());
    }
    return texts;
}

bool ZodOvodiActionHandler::RunningZodOvodiExists(const std::string& mycode, ZodOvodiActionType type) const
{
    return !GetRunningZodOvodiActions(mycode, type).empty();
}

bool ZodOvodiActionHandler::RunningZodOvodiExists(ZodOvodiActionType type) const
{
    return !GetRunningZodOvodiActions(type).empty();
}

// What the room may not do meanwhile

bool ZodOvodiActionHandler::AnyOwnRunning(const ParkPlayer& player, bool (ZodOvodiAction::*flag)() const) const
{
    // "Own" means the player passed in, not necessarily this client's. One running trick with the
    // flag set is enough to forbid the act; with none running everything is allowed.
    return std::ranges::any_of(runningZodOvodiActionList, [&](const Action& action) {
        return action->ActivatorMycode() == player.MyCode() && ((*action).*flag)();
    });
}

bool ZodOvodiActionHandler::CanMovePomlet(const ParkPlayer& player) const
{
    return !AnyOwnRunning(player, &ZodOvodiAction::BlockPomletMove);
}

bool ZodOvodiActionHandler::CanLiftPomlet(const ParkPlayer& player) const
{
    return !AnyOwnRunning(player, &ZodOvodiAction::BlockPomletLift);
}

bool ZodOvodiActionHandler::CanLiftHom(const ParkPlayer& player) const
{
    return !AnyOwnRunning(player, &ZodOvodiAction::BlockHomLift);
}

bool ZodOvodiActionHandler::CanResetPosition(const ParkPlayer& player) const
{
    return !AnyOwnRunning(player, &ZodOvodiAction::BlockPositionReset);
}

bool ZodOvodiActionHandler::CanAreaChange(const ParkPlayer& player) const
{
    return !AnyOwnRunning(player, &ZodOvodiAction::BlockAreaChange);
}

bool ZodOvodiActionHandler::CanOpenBioRecord(const std::string& mycode) const
{
    return std::ranges::none_of(runningZodOvodiActionList, [&](const Action& action) {
        return action->ActivatorMycode() == mycode && action->BlockBioRecord();
    });
}

void ZodOvodiActionHandler::OnLiftCreature(const ParkPlayer& player)
{
    // Only Ghost tricks that implement the listener interface are told. The query's copy lets a
    // listener end its trick from within the call.
    for (const Action& action : GetRunningZodOvodiActions(player.MyCode(), ZodOvodiActionType::Ghost))
        if (auto* listener = dynamic_cast<IZodOvodiLiftListener*>(action.Get()))
            listener->OnLift();
}

void ZodOvodiActionHandler::OnReleaseCreature(const ParkPlayer& player)
{
    for (const Action& action : GetRunningZodOvodiActions(player.MyCode(), ZodOvodiActionType::Ghost))
        if (auto* listener = dynamic_cast<IZodOvodiLiftListener*>(action.Get()))
            listener->OnRelease();
}

// Words bombs and reactions

bool ZodOvodiActionHandler::CheckWordsBomb(const std::string& mycode, const std::string& text)
{
    // Bombs of all casters are asked, not just the speaker's. If the room does not know the
    // speaker, no bomb is asked and the answer is false.
    const Ref<ParkPlayer> speaker = room.getPlayer ? room.getPlayer(mycode) : nullptr;
    if (!speaker)
        return false;
    // Every bomb is asked, also after one went off: one text may set off several.
    bool exploded = false;
    // CheckWord stands on the left of the "or" so that it is called each time; the other way
    // round, the first explosion would short-circuit the rest.
    for (const Action& action : GetRunningZodOvodiActions(ZodOvodiActionType::WordsBomb))
        if (auto* trigger = dynamic_cast<IZodOvodiWordTrigger*>(action.Get()))
            exploded = trigger->CheckWord(speaker, text) || exploded;
    return exploded;
}

bool ZodOvodiActionHandler::CheckWordsBomb(const ZodOvodiAction& action)
{
    // A trick cast without a command, or with an empty one, says nothing and cannot set off a
    // bomb.
    const auto command = action.Parameters().AdditionalParameters().TryGetCommand();
    return command && !command->empty() && CheckWordsBomb(action.ActivatorMycode(), *command);
}

void ZodOvodiActionHandler::OnReactionMessageReceived(const std::string& senderMycode,
                                                      const std::string& parametersJson)
{
    const auto reaction = ZodOvodiReactionParameters::CreateFromJson(senderMycode, parametersJson);
    if (!reaction)
        return;
    const std::vector<Action> running = runningZodOvodiActionList;
    // A reaction names its trick by caster and trick id, not by instance. If the same caster has
    // two running with that id, only the one activated first receives it.
    for (const Action& action : running)
        if (action->ActivatorMycode() == reaction->ZodOvodiActivatorMycode() &&
            action->Parameters().ZodOvodiIdOrEmpty() == reaction->ZodOvodiId()) {
            action->OnReaction(*reaction);
            return;
        }
}

// The room's state for a newcomer

void ZodOvodiActionHandler::SetupSpotEffectZodOvodi(const ::chatspot::SpotState* spotState)
{
    if (!spotState || !zodOvodiActionHolder)
        return;
    std::vector<const ::chatspot::SpotStateEntry*> entries;
    for (const auto& entry : spotState->entrylist())
        entries.push_back(&entry);
    // Entries are queued by start time because the activation rules depend on order: of starts 200
    // and 100, the one at 100 is queued first, so the later one can displace it or merge into it.
    // Equal times keep the order of the message. The pointers refer into spotState, which must
    // outlive the loop.
    std::ranges::stable_sort(entries, {}, [](const auto* entry) { return entry->started_at(); });
    // The time is read once so that every entry is measured against the same moment.
    const std::int64_t now = TimeUtility::GetCurrentUnixTimestampMillis();
    for (const auto* entry : entries) {
        if (entry->id_spot_local() == 0 || !entry->has_zodovodi_entry())
            continue;
        const std::string& zodOvodiId = entry->zodovodi_entry().zodovodi_id();
        const Ref<ZodOvodiAction> prototype = zodOvodiActionHolder->Get(zodOvodiId);
        // Unknown tricks, those that are not spot effects and those that opt out of spot entries
        // are passed over; the rest of the state is still set up.
        if (!prototype || !prototype->IsSpotEffect() || prototype->IgnoreSpotEntry())
            continue;
        AddSpotEffectZodOvodiTask(
            CreateZodOvodiAction(ZodOvodiActionParameters::CreateFromSpotStateEntry(*entry, now), true));
    }
}

void ZodOvodiActionHandler::SetupAreaState(const ::chatarea::AreaState* areaState)
{
    if (!areaState || !zodOvodiActionHolder)
        return;
    for (const auto& entry : areaState->entrylist())
        if (auto parameters = AreaObjectParameters(entry))
            LayAreaObject(std::move(*parameters));
}

std::set<std::string> ZodOvodiActionHandler::KnownEntryIds() const
{
    // Both sources are needed: an entry is noted as heard when its task is queued, before its
    // object need exist, while the object handler knows what is already lying.
    std::set<std::string> known = heardEntryIds;
    if (const Ref<ParkAreaStateObjectHandler> objects = room.areaStateObjectHandler.Lock())
        for (const AreaStateObjectInfo& object : objects->Objects())
            known.insert(object.entryId);
    return known;
}

void ZodOvodiActionHandler::HearAgain()
{
    // Must be called before the room is listened to again; ResumeRoomState uses this record up.
    // Without it, the ids known at the time of resuming are taken instead.
    heardBeforeHearingAgain = KnownEntryIds();
}

void ZodOvodiActionHandler::ResumeRoomState(const ::chatspot::SpotState* spotState,
                                            const ::chatarea::AreaState* areaState)
{
    // Only what was known before the room was heard again can have gone unheard: a pile dropped since, which the state
    // may have been read a moment too early to hold, lies as it was told.
    const std::set<std::string> known = std::exchange(heardBeforeHearingAgain, std::nullopt).value_or(KnownEntryIds());
    if (!zodOvodiActionHolder || disposed)
        return;
    // The whole state is read before anything is removed or laid, since an object can be called
    // missing only once all entries are in. Example: a and b were known before, c was heard since,
    // and the state lists b and d. Then a is removed, c stays, b is not laid again if it was
    // heard, and d is laid. A null areaState counts as listing nothing, so every known object is
    // removed.
    std::vector<ZodOvodiActionParameters> told;
    std::set<std::string> lying;
    if (areaState)
        for (const auto& entry : areaState->entrylist())
            if (auto parameters = AreaObjectParameters(entry)) {
                if (const auto entryId = parameters->AdditionalParameters().TryGetEntryId())
                    lying.insert(*entryId);
                told.push_back(std::move(*parameters));
            }
    // What was picked up or went while the room was not heard goes, also a pile still on its way.
    if (const Ref<ParkAreaStateObjectHandler> objects = room.areaStateObjectHandler.Lock())
        for (const std::string& entryId : known)
            if (!lying.contains(entryId))
                objects->RemoveObject(entryId);
    for (ZodOvodiActionParameters& parameters : told) {
        const auto entryId = parameters.AdditionalParameters().TryGetEntryId();
        // An entry without an id cannot be recognised as heard, so it is laid each time.
        if (!entryId || !heardEntryIds.contains(*entryId))
            LayAreaObject(std::move(parameters));
    }
    // A weather that was already seen merges into the running one, the caster's own or the room's only countdown.
    SetupSpotEffectZodOvodi(spotState);
}

std::optional<ZodOvodiActionParameters>
ZodOvodiActionHandler::AreaObjectParameters(const ::chatarea::AreaStateEntry& entry) const
{
    if (!entry.has_object_entry())
        return std::nullopt;
    // The item's type is tried first. An unknown item, a type without a trick, or a type whose
    // trick the holder lacks falls through to the default. The holder is used unchecked further
    // down, so callers must have tested it, as both callers here do.
    const auto item = Master().Item().GetOrDefault(entry.object_entry().item_id());
    auto parameters = item ? GetAreaStateParameters(item.Get(), entry) : std::nullopt;
    if (!item || !parameters)
        parameters = GetAreaStateDefaultParameters(entry);
    // The default parameters may come back without a trick id; such an entry describes nothing
    // that can be laid and is left out.
    if (!parameters || !parameters->ZodOvodiId() || parameters->ZodOvodiId()->empty())
        return std::nullopt;
    return parameters;
}

void ZodOvodiActionHandler::LayAreaObject(ZodOvodiActionParameters parameters)
{
    // The id is recorded before the parameters are moved away, and already at queueing, so that a
    // resume in the meantime does not lay the entry a second time.
    if (const auto entryId = parameters.AdditionalParameters().TryGetEntryId())
        heardEntryIds.insert(*entryId);
    AddSpotEffectZodOvodiTask(CreateZodOvodiAction(std::move(parameters), true));
}

std::optional<ZodOvodiActionParameters>
ZodOvodiActionHandler::GetAreaStateParameters(const ::master::ClientItemMst* item,
                                              const ::chatarea::AreaStateEntry& entry) const
{
    if (!item)
        return std::nullopt;
    ZodOvodiActionType type = ZodOvodiActionType::None;
    // Both kinds of food lead to MysteryFeed and VERERA items to VerEra; other types yield nothing
    // here and are left to the default.
    switch (item->type()) {
    case ::item_type_enum::FOOD:
    case ::item_type_enum::SPECIAL_FOOD:
        type = ZodOvodiActionType::MysteryFeed;
        break;
    case ::item_type_enum::VERERA:
        type = ZodOvodiActionType::VerEra;
        break;
    default:
        return std::nullopt;
    }
    const std::string zodOvodiId = zodOvodiActionHolder->GetZodOvodiId(type);
    if (zodOvodiId.empty())
        return std::nullopt;
    return ZodOvodiActionParameters::CreateFromAreaStateEntry(zodOvodiId, entry,
                                                              TimeUtility::GetCurrentUnixTimestampMillis());
}

std::optional<ZodOvodiActionParameters>
ZodOvodiActionHandler::GetAreaStateDefaultParameters(const ::chatarea::AreaStateEntry& entry) const
{
    ZodOvodiActionParameters parameters = ZodOvodiActionParameters::CreateFromAreaStateEntry(
        std::string(), entry, TimeUtility::GetCurrentUnixTimestampMillis());
    // Only the key is recognised by its marker instead of by item type. Other entries keep the
    // blank id they were created with, which AreaObjectParameters then rejects.
    if (parameters.AdditionalParameters().TryGetAbt() == ZodOvodiActionDefines::KeyZodOvodiAbt) {
        const std::string keyId = zodOvodiActionHolder->GetZodOvodiId(ZodOvodiActionType::Key);
        if (keyId.empty())
            return std::nullopt;
        parameters.SetZodOvodiId(keyId);
    }
    return parameters;
}

// The end of the room

void ZodOvodiActionHandler::Dispose()
{
    if (disposed)
        return;
    // The flag is set before any trick is disposed, so an activation raised meanwhile is turned
    // away at once, and a second call does nothing.
    disposed = true;
    // The list is emptied before the disposals. Each trick's end event then finds nothing to
    // erase, which spares one button refresh per trick while the room closes.
    const std::vector<Action> running = std::exchange(runningZodOvodiActionList, {});
    forbiddenZodOvodiActionTypes.clear();
    for (const Action& action : running)
        action->Dispose();
    spotTaskProcessor->Dispose();
    selfAttachWatch = {};
}

std::string ZodOvodiActionHandler::GetSpotTaskQueueStateString() const
{
    return spotTaskProcessor->GetTaskQueueStateString();
}

std::string ZodOvodiActionHandler::GetActiveZodOvodiString() const
{
    std::string text;
    for (const Action& action : runningZodOvodiActionList)
        text += "--------\n" + action->ToDebugString();
    return text + "\n";
}

} // namespace Verant::Pomlet::Park
