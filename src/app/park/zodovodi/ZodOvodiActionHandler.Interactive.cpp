/*
 * Casts the tricks that need something from the player or the room first: a picked figure, a word,
 * a number, an amount, or the creatures and places nearby. Each method checks its preconditions,
 * and quietly does nothing when one fails. It then opens a selection or an input, and the callback
 * builds the parameters and sends them. The room may change while the player chooses, so callbacks
 * look up players and handlers again instead of trusting what held at the start. The scale trick
 * also queues its own copy locally, next to the send.
 */
#include "app/park/zodovodi/ZodOvodiActionHandler.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/field/PotObjectSelectionHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/master/chat/ChatMasterHandler.h"
#include "app/master/chat/ParkMapMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/ModelOperator.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/park/ParkDefines.h"
#include "app/park/footer/ParkFooterLayerBase.h"
#include "app/park/massfield/ParkMassFieldThumbnail.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/player/ParkScaleSteps.h"
#include "app/park/zodovodi/ParkAreaStateObjectHandler.h"
#include "app/park/zodovodi/ZodOvodiAction.h"
#include "app/park/zodovodi/ZodOvodiActionHolder.h"
#include "app/park/zodovodi/ZodOvodiActionHooks.h"
#include "app/park/zodovodi/ZodOvodiActionTask.h"
#include "app/rigs/pomlet/Pomlet.h"
#include "app/rigs/pomlet/PomletAnimation.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/header/HeaderTabs.h"
#include "chatgen1/roadmap/roadmap.pb.h"
#include "engine/core/Format.h"
#include "engine/core/Parse.h"
#include "engine/core/TextBoundaries.h"

#include <algorithm>
#include <memory>

namespace Verant::Pomlet::Park {

namespace {

using ScaleStatusType = PotCellObject::ScaleStatusType;

/// Seconds after the creature lets its droppings fall that a client which does not see it waits for the pile.
constexpr float VerEraDelayPadding = 2.0f;

// Relies on the order of the enumerators: `Pomlet` and all values after it count as the creature
// carrying the avatar. A new attach type has to be placed with that in mind.
bool CreatureCarriesAvatar(ExternalPomletAttachType type)
{
    return static_cast<int>(type) >= static_cast<int>(ExternalPomletAttachType::Pomlet);
}

// Gives the input's length limit: 300 needs 3 characters, 0 needs 1. Negative numbers are taken as
// 0, so the sign is not counted.
int DecimalDigits(int number)
{
    return static_cast<int>(std::to_string(std::max(number, 0)).size());
}

} // namespace

// Picking a figure

void ZodOvodiActionHandler::StartPotObjectSelection(const std::string& spellId, std::vector<Ref<PotObject>> targets,
                                                    Callback<void(const Ref<PotObject>&)> onSelect)
{
    // Without a selection handler the method stops before the panel is marked, as no end callback
    // would come to unmark it.
    const Ref<PotObjectSelectionHandler> selection = room.potObjectSelectionHandler.Lock();
    if (!selection)
        return;
    // Marks the trick in the panel for as long as the selection lasts; the last callback given to
    // `StartSelect` takes the mark off again.
    SetZodOvodiPanelObjectSelection(spellId, true);
    selection->StartSelect(std::make_shared<std::vector<Ref<PotObject>>>(std::move(targets)), std::move(onSelect),
                           {this, [this, spellId] { SetZodOvodiPanelObjectSelection(spellId, false); }});
}

// Lists the local player's figures that may change size. Apart, both are offered; joined, only the
// one that carries the other. The list is empty unless both figures exist.
std::vector<Ref<PotCellObject>> ZodOvodiActionHandler::GetCreaturesForScale() const
{
    const Ref<ParkPlayer> self = SelfPlayer();
    const Ref<ParkHom> hom = self ? self->Diz() : nullptr;
    const Ref<ParkPomlet> pomlet = self ? self->Pomlet() : nullptr;
    if (!hom || !pomlet)
        return {};
    const ExternalPomletAttachType homAttach = hom->AttachType();
    const ExternalPomletAttachType pomletAttach = pomlet->AttachType();
    // Both sides have to be free; an attach type on either one means the pair is joined.
    if (homAttach == ExternalPomletAttachType::None && pomletAttach == ExternalPomletAttachType::None)
        return {hom, pomlet};
    if (CreatureCarriesAvatar(homAttach) || CreatureCarriesAvatar(pomletAttach))
        return {pomlet};
    return {hom};
}

// `edge` is the size at which the trick has nothing more to do, and `bigger` sets the direction.
// Figures already at the edge are not offered, and if none remains no selection opens.
void ZodOvodiActionHandler::ActivateScaleZodOvodi(const std::string& zodOvodiId, ScaleStatusType edge, bool bigger,
                                                  const std::string& command)
{
    std::vector<Ref<PotObject>> targets;
    for (const Ref<PotCellObject>& creature : GetCreaturesForScale())
        if (creature->ScaleStatus() != edge)
            targets.push_back(creature);
    if (targets.empty())
        return;
    StartPotObjectSelection(
        SpellIdOf(zodOvodiId), std::move(targets),
        {this, [this, zodOvodiId, edge, bigger, command](const Ref<PotObject>& picked) {
             // The selection hands back a general object, so the cast is checked, and the local
             // player is looked up again because time has passed since the selection opened.
             auto* creature = dynamic_cast<PotCellObject*>(picked.Get());
             const Ref<ParkPlayer> self = SelfPlayer();
             if (!creature || !self)
                 return;
             // The step starts from the figure's size at the moment of the pick, so repeated picks
             // in one selection go on from the size reached by then.
             const ScaleStatusType next = bigger ? ParkUtils::GetNextScale(creature->ScaleStatus())
                                                 : ParkUtils::GetPrevScale(creature->ScaleStatus());
             // An avatar is sent without a creature id; for the creature the local player's
             // creature id goes along.
             const bool isHom = creature == self->Diz().Get();
             const ZodOvodiActionParameters parameters =
                 isHom ? ZodOvodiActionParameters::CreateForScale(zodOvodiId, OwnMycode(), command, next, false)
                       : ZodOvodiActionParameters::CreateForScale(zodOvodiId, OwnMycode(), command, SelfPomletUid(),
                                                                  next, false);
             SendWithoutEcho(parameters);
             // Held weakly, so that the queued task does not keep a figure alive that has left the
             // room.
             const Weak<PotObject> weakPicked = picked;
             // The caster's own copy is queued here beside the send, which the methods using
             // `SendWithEcho` do not do.
             self->AddZodOvodiActionTask(Make<ZodOvodiActionTask>(
                 CreateZodOvodiAction(parameters),
                 Callback<>{this, [this, next, edge, weakPicked] {
                                const Ref<PotObjectSelectionHandler> selection = room.potObjectSelectionHandler.Lock();
                                // The selection stays open after a pick, so a figure that has now
                                // reached the edge must be taken out of the targets, or it could
                                // be picked for a step it no longer has.
                                if (next == edge && selection)
                                    if (const Ref<PotObject> reached = weakPicked.Lock())
                                        selection->RemoveFromTarget(reached);
                            }}));
         }});
}

// Collects the figures an arrow can hit, from all ready players with both figures. A pair that is
// apart gives two targets, a joined pair only its carrier. The local player's avatar is left out,
// but their creature is not.
std::vector<Ref<PotObject>> ZodOvodiActionHandler::GetCupidArrowTarget() const
{
    std::vector<Ref<PotObject>> targets;
    const Ref<ParkPlayer> self = SelfPlayer();
    for (const Ref<ParkPlayer>& player : room.getAllPlayers ? room.getAllPlayers() : std::vector<Ref<ParkPlayer>>()) {
        const Ref<ParkHom> hom = player->Diz();
        const Ref<ParkPomlet> pomlet = player->Pomlet();
        if (!player->Ready() || !hom || !pomlet)
            continue;
        const ExternalPomletAttachType homAttach = hom->AttachType();
        const ExternalPomletAttachType pomletAttach = pomlet->AttachType();
        // When the local player's avatar carries their creature, this leaves that player without a
        // target.
        const bool homShown = player != self;
        if (homAttach == ExternalPomletAttachType::None && pomletAttach == ExternalPomletAttachType::None) {
            if (homShown)
                targets.push_back(hom);
            targets.push_back(pomlet);
        } else if (CreatureCarriesAvatar(homAttach) || CreatureCarriesAvatar(pomletAttach)) {
            targets.push_back(pomlet);
        } else if (homShown) {
            targets.push_back(hom);
        }
    }
    return targets;
}

// Finds the owner by comparing object identity with each player's current figures. Null means that
// the picked figure no longer belongs to anyone in the room.
Ref<ParkPlayer> ZodOvodiActionHandler::GetTargetPlayerForCupidArrow(const Ref<PotObject>& selected) const
{
    for (const Ref<ParkPlayer>& player : room.getAllPlayers ? room.getAllPlayers() : std::vector<Ref<ParkPlayer>>())
        if (selected.Get() == player->Diz().Get() || selected.Get() == player->Pomlet().Get())
            return player;
    return nullptr;
}

void ZodOvodiActionHandler::ActivateCupidArrowZodOvodi(const std::string& zodOvodiId, const std::string& command)
{
    std::vector<Ref<PotObject>> targets = GetCupidArrowTarget();
    if (targets.empty())
        return;
    StartPotObjectSelection(
        SpellIdOf(zodOvodiId), std::move(targets),
        {this, [this, zodOvodiId, command](const Ref<PotObject>& picked) {
             // One arrow takes one target, so the selection ends with the first pick, unlike that
             // of the scale tricks.
             if (const Ref<PotObjectSelectionHandler> selection = room.potObjectSelectionHandler.Lock())
                 selection->Clear();
             const Ref<ParkPlayer> target = GetTargetPlayerForCupidArrow(picked);
             if (!target)
                 return;
             const Ref<ParkPomlet> pomlet = target->Pomlet();
             // An arrow at an avatar names no creature: at one in the field it carries its creature's level, at a
             // slot's picture of one in the mass field the lowest.
             std::string pomletUid;
             int level = 1;
             if (pomlet && picked.Get() == pomlet.Get()) {
                 pomletUid = pomlet->PomletUid();
                 level = pomlet->Level();
             } else if (const Ref<ParkHom> hom = target->Diz(); hom && pomlet && picked.Get() == hom.Get()) {
                 // The avatar was hit, so the creature's id stays empty and only its level is
                 // sent.
                 level = pomlet->Level();
             } else if (!picked.As<MassFieldSelectingObject>()) {
                 // The picked object is neither of the target's figures as they are now, nor a
                 // slot's picture, so nothing is sent.
                 return;
             }
             SendWithEcho(ZodOvodiActionParameters::CreateForCupidArrow(zodOvodiId, OwnMycode(), command,
                                                                        target->MyCode(), pomletUid, level));
         }});
}

// Creatures around

void ZodOvodiActionHandler::ActivateSleepZodOvodi(const std::string& zodOvodiId, const std::string& command,
                                                  const ZodOvodiAction& prototype)
{
    const Ref<ParkPlayer> self = SelfPlayer();
    const Ref<ParkPomlet> own = self ? self->Pomlet() : nullptr;
    if (!own)
        return;
    // Comes from the template; a kind without input settings gets the default range.
    const float range = ZodOvodiInputSettings::Of(prototype).range;
    const Vec3 centre = own->GetPosition();
    std::vector<std::pair<std::string, std::string>> pomlets;
    for (const Ref<ParkPlayer>& player : room.getAllPlayers ? room.getAllPlayers() : std::vector<Ref<ParkPlayer>>()) {
        const Ref<ParkPomlet> pomlet = player->Pomlet();
        if (!pomlet)
            continue;
        // The own creature is always in range, whatever the range says.
        if (pomlet == own || glm::distance(pomlet->GetPosition(), centre) <= range)
            pomlets.emplace_back(pomlet->PomletUid(), player->MyCode());
    }
    SendWithEcho(ZodOvodiActionParameters::CreateForSleep(zodOvodiId, OwnMycode(), command, pomlets));
}

// Texts and numbers

void ZodOvodiActionHandler::OpenTextInput(int maxCharCount, const std::string& description,
                                          TextInputCompleted onCompleted)
{
    // The two -1 stand where `OpenNumberInput` passes its minimum and maximum; a text has neither.
    if (room.openTextInput)
        room.openTextInput(maxCharCount, -1, -1, description, ContentType::Standard, LineType::SingleLine,
                           std::move(onCompleted), std::string());
}

void ZodOvodiActionHandler::OpenNumberInput(int minNumber, int maxNumber, const std::string& description,
                                            TextInputCompleted onCompleted)
{
    // The length follows from the maximum: with a limit of 300 the player can type three
    // characters, so 999 fits the field and the range has to be checked as well.
    if (room.openTextInput)
        room.openTextInput(DecimalDigits(maxNumber), minNumber, maxNumber, description, ContentType::IntegerNumber,
                           LineType::SingleLine, std::move(onCompleted), Localize("規定の時間を超えています"));
}

void ZodOvodiActionHandler::ActivateWordsBombZodOvodi(const std::string& zodOvodiId, const std::string& command,
                                                      const ZodOvodiAction& prototype)
{
    // The id alone does not prove the kind, so the template's type is checked before its settings
    // are used.
    if (prototype.Type() != ZodOvodiActionType::WordsBomb)
        return;
    OpenTextInput(ZodOvodiInputSettings::Of(prototype).maxWordCount, Localize("爆発させたい言葉を入力してください"),
                  {this, [this, zodOvodiId, command](const std::string& word, Callback<void(bool, std::string)> done,
                                                     const std::string&) {
                       // The word is planted on everyone in the room, the caster too.
                       std::vector<std::string> mycodes;
                       for (const Ref<ParkPlayer>& player :
                            room.getAllPlayers ? room.getAllPlayers() : std::vector<Ref<ParkPlayer>>())
                           mycodes.push_back(player->MyCode());
                       // `done` goes along with the send, so the input learns the outcome from it
                       // and not at once.
                       SendConfirmed(ZodOvodiActionParameters::CreateForWordsBomb(zodOvodiId, OwnMycode(), command,
                                                                                  word, mycodes),
                                     done);
                   }});
}

// Works like the word trick, but names no players: the message carries the text alone.
void ZodOvodiActionHandler::ActivateTeachZodOvodi(const std::string& zodOvodiId, const std::string& command,
                                                  const ZodOvodiAction& prototype)
{
    if (prototype.Type() != ZodOvodiActionType::Teach)
        return;
    OpenTextInput(ZodOvodiInputSettings::Of(prototype).maxCharCount, Localize("伝えたい言葉を入力してください"),
                  {this, [this, zodOvodiId, command](const std::string& text, Callback<void(bool, std::string)> done,
                                                     const std::string&) {
                       SendConfirmed(ZodOvodiActionParameters::CreateForTeach(zodOvodiId, OwnMycode(), command, text),
                                     done);
                   }});
}

void ZodOvodiActionHandler::ActivateTimeZodOvodi(const std::string& zodOvodiId, const std::string& command,
                                                 const ZodOvodiAction& prototype)
{
    if (prototype.Type() != ZodOvodiActionType::Time)
        return;
    const ZodOvodiInputSettings settings = ZodOvodiInputSettings::Of(prototype);
    // The same two limits serve the input, its description and the check in the callback, which
    // keeps its own copy of the settings.
    OpenNumberInput(
        settings.minTime, settings.maxTime,
        Localize("設定したい秒数を{0}〜{1}の間で入力してください", settings.minTime, settings.maxTime),
        {this, [this, zodOvodiId, command, settings](const std::string& text, Callback<void(bool, std::string)> done,
                                                     const std::string&) {
             // Text that is not a number gives no value, and then nothing is sent.
             const std::optional<int> seconds = ParseInt(text);
             // The input checks the range; a number from elsewhere is held to it all the same.
             if (seconds && *seconds >= settings.minTime && *seconds <= settings.maxTime &&
                 !RunningZodOvodiExists(ZodOvodiActionType::Time))
                 SendWithEcho(ZodOvodiActionParameters::CreateForTime(zodOvodiId, OwnMycode(), command, *seconds));
             // Called whether or not a cast was sent, with no error text.
             done(true, std::string());
         }});
}

// Droppings

Task<> ZodOvodiActionHandler::ActivateVerEraZodOvodi(std::string zodOvodiId, std::string command)
{
    const Ref<ZodOvodiAction> prototype = zodOvodiActionHolder ? zodOvodiActionHolder->Get(zodOvodiId) : nullptr;
    const Ref<ParkFooterLayerBase> footer = room.getFooter ? room.getFooter() : nullptr;
    if (!prototype || prototype->Type() != ZodOvodiActionType::VerEra || !footer)
        co_return;
    const Ref<GlobalHeader> header = room.getGlobalHeader ? room.getGlobalHeader() : nullptr;
    // Showing the header and disabling its three buttons go together, so one flag drives both. The
    // header is a parameter and not a capture, which lets the cancel callback pass whatever its
    // weak handle still gives.
    const auto showHeader = [](const Ref<GlobalHeader>& shown, bool show) {
        if (!shown)
            return;
        shown->ShowHeader(show, true);
        // The balance shows while the player chooses; its buttons come back with every end but a sent cast.
        shown->VereraTab().EnableButton(!show);
        shown->ZevozuzTab().EnableButton(!show);
        shown->StaminaTab().EnableButton(!show);
    };
    showHeader(header, true);
    // The panel keeps its callbacks: they hold the footer and the header weakly, since the footer holds the panel.
    const Weak<ParkFooterLayerBase> weakFooter = footer;
    const Weak<GlobalHeader> weakHeader = header;
    // The first callback receives the chosen amount and the second handles a cancel. The balance
    // is read once, as the panel opens.
    footer->OpenDdPanel({this,
                         [this, zodOvodiId, command, weakHeader, weakFooter](std::int32_t amount) {
                             if (const Ref<ParkFooterLayerBase> shown = weakFooter.Lock())
                                 shown->CloseDdPanel();
                             // Nobody waits for the sending, so the task is let go; it reports its
                             // outcome through the header and a toast.
                             SendVerEra(zodOvodiId, command, amount, weakHeader.Lock()).Forget();
                         }},
                        {this, [weakHeader, showHeader] { showHeader(weakHeader.Lock(), false); }},
                        UserModel().Wallet().TotalVerera().Value());
}

// Reads the length of the animation up to the drop, sends the cast and settles the header and the
// balance by the answer. The header may be null, and each use allows for that.
Task<> ZodOvodiActionHandler::SendVerEra(std::string zodOvodiId, std::string command, int amount,
                                         Ref<GlobalHeader> header)
{
    // The counterpart of `showHeader` for the paths that end without a cast. It is captured by
    // value in the callback below, which can run after this coroutine has finished.
    const auto hideHeader = [header] {
        if (!header)
            return;
        header->ShowHeader(false, true);
        header->VereraTab().EnableButton(true);
        header->ZevozuzTab().EnableButton(true);
        header->StaminaTab().EnableButton(true);
    };
    const Ref<ParkPlayer> self = SelfPlayer();
    const Ref<ParkPomlet> pomlet = self ? self->Pomlet() : nullptr;
    const Ref<PotCellObject> dragging = room.getDraggingCreature ? room.getDraggingCreature() : nullptr;
    // Every way that sends nothing puts the header back as the cancel does.
    if (!pomlet || (dragging && dragging.Get() == pomlet.Get())) {
        hideHeader();
        co_return;
    }
    // Stays 0 for a creature without an entity or animation, so the delay sent is then the padding
    // alone. With an event at 1.5 seconds it is 1.5 + 2 = 3.5.
    float excreteSeconds = 0;
    if (pomlet->Entity() && pomlet->Entity()->Animation())
        excreteSeconds = co_await pomlet->Entity()->Animation()->GetExcreteDdEventTime();
    // Built after the wait, so the cell is the one the creature stands on by then.
    const ZodOvodiActionParameters parameters =
        ZodOvodiActionParameters::CreateForVerEra(zodOvodiId, OwnMycode(), command, amount, pomlet->GetCellPosition(),
                                                  excreteSeconds + VerEraDelayPadding, pomlet->PomletUid());
    SendConfirmed(parameters, {this, [this, amount, header, hideHeader](bool success, const std::string& error) {
                                   if (success) {
                                       if (header) {
                                           // After a successful cast the header is not hidden
                                           // here; its show flag is cleared and its buttons work
                                           // again.
                                           header->DisableShowFlag();
                                           header->VereraTab().EnableButton(true);
                                           header->ZevozuzTab().EnableButton(true);
                                           header->StaminaTab().EnableButton(true);
                                       }
                                       // Lowers the local balance by the amount spent, and only
                                       // once the cast is confirmed, so a refused one needs no
                                       // refund.
                                       UserModel().Operator().AddCurrencyInLocal(0, -amount, 0);
                                       return;
                                   }
                                   // A failure without a text shows no toast, but the header is
                                   // put back all the same.
                                   if (!error.empty())
                                       LayerHandler().AddToast(error);
                                   hideHeader();
                               }});
}

// The secret room's key

void ZodOvodiActionHandler::ActivateKeyZodOvodi(const std::string& zodOvodiId, const std::string& command)
{
    // The key opens the park's first secret room, the places of the map before the areas behind them.
    const std::vector<std::string> secretRooms =
        ChatMaster().ParkMap().GetAreaIdListByEventType(::chat_gen1_enum::SECRET_ROOM);
    // Empty ids are skipped: from a list of an empty id, A and B, the key gets A.
    const auto first = std::ranges::find_if(secretRooms, [](const std::string& id) { return !id.empty(); });
    const std::string areaId = first != secretRooms.end() ? *first : std::string();
    const Ref<ParkPlayer> self = SelfPlayer();
    const Ref<ParkAreaStateObjectHandler> objects = room.areaStateObjectHandler.Lock();
    // Without a secret room, an avatar to measure from or the handler that knows the free cells,
    // no key is laid.
    if (areaId.empty() || !self || !self->Diz() || !objects)
        return;
    // Asks for a valid cell for an object of the key's size, searching from the avatar's position
    // within the given radius.
    const CellPosition cell = objects->GetObjectValidCellPosition(
        self->Diz()->GetPosition(), ParkDefines::SecretRoomKeyObjectSize, ParkDefines::SecretRoomKeyPutRadius);
    // The caster's name is read now and travels with the message.
    SendConfirmed(ZodOvodiActionParameters::CreateForKey(zodOvodiId, OwnMycode(), command, SelfPomletUid(), cell,
                                                         areaId, UserModel().Account().HomName().Value()),
                  {this, [this](bool success, const std::string& error) {
                       // Only a failure that comes with a text is shown; success brings no notice
                       // from here.
                       if (!success && !error.empty())
                           LayerHandler().AddToast(error);
                   }});
}

} // namespace Verant::Pomlet::Park
