#include "app/park/zodovodi/ZodOvodiActionHandler.h"

#include "app/core/NotAvailable.h"
#include "app/core/TimeUtility.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/master/MasterHandler.h"
#include "app/master/creatures/PomletMasterRepository.h"
#include "app/master/tricks/ZodOvodiMasterRepository.h"
#include "app/master/tricks/ZodOvodiSpellMasterRepository.h"
#include "app/model/IUserModel.h"
#include "app/model/account/IUserAccountModel.h"
#include "app/network/ProtoExtension.h"
#include "app/park/ParkDefines.h"
#include "app/park/chat/ParkChatRoomMessageData.h"
#include "app/park/footer/ParkFooterLayerBase.h"
#include "app/park/log/ParkChatLogHandler.h"
#include "app/park/player/ParkPlayer.h"
#include "app/park/zodovodi/ZodOvodiAction.h"
#include "app/park/zodovodi/ZodOvodiActionHolder.h"
#include "engine/core/Parse.h"
#include "master/pomlet_master.pb.h"
#include "master/trick_master.pb.h"

#include <algorithm>
#include <array>
#include <utility>

namespace Verant::Pomlet::Park {

namespace {

using ::trick_enum::ZodovodiVariantConditionType;

struct Condition {
    ZodovodiVariantConditionType type;
    const std::string& value;
};

std::array<Condition, 2> ConditionsOf(const ::master::MstZodovodi& row)
{
    return {Condition{row.varcond1_type(), row.varcond1_value()}, Condition{row.varcond2_type(), row.varcond2_value()}};
}

/// The value of the row's first condition of that type; none when it has none.
const std::string* ConditionValue(const ::master::MstZodovodi& row, ZodovodiVariantConditionType type)
{
    for (const Condition& condition : ConditionsOf(row))
        if (condition.type == type)
            return &condition.value;
    return nullptr;
}

/// How strongly a variant claims its spell: a dated one before a group's, a group's before a level's, and a higher
/// level before a lower one, while level requirements stay below the group's weight.
int VariantRank(const ::master::MstZodovodi& row)
{
    constexpr int DatedWeight = 100000;
    constexpr int GroupWeight = 10000;
    int rank = row.start_at() != 0 ? DatedWeight : 0;
    if (const std::string* group = ConditionValue(row, ::trick_enum::POMLET_RACE); group && !group->empty())
        rank += GroupWeight;
    if (const std::string* level = ConditionValue(row, ::trick_enum::POMLET_LEVEL))
        rank += ParseInt(*level).value_or(0);
    return rank;
}

} // namespace

ZodOvodiActionHandler::ZodOvodiActionHandler(IAppHandlers& appHandlers, Room room,
                                             Ref<const ZodOvodiActionHolder> holder)
    : AbstractHandler(appHandlers), room(std::move(room)), zodOvodiActionHolder(std::move(holder))
{}

ZodOvodiActionHandler::ZodOvodiActionHandler(IAppHandlers& appHandlers, Room room)
    : ZodOvodiActionHandler(appHandlers, std::move(room), ZodOvodiActionHolder::LoadBuiltIn())
{}

ZodOvodiActionHandler::~ZodOvodiActionHandler() = default;

Callback<void(ZodOvodiActionHandler::Spell)> ZodOvodiActionHandler::SpellSelection(Owner room,
                                                                                   Ref<ZodOvodiActionHandler> handler)
{
    return {room, [handler = std::move(handler)](const Spell& spell) { handler->ActivateZodOvodiBySpell(spell); }};
}

void ZodOvodiActionHandler::SetForbiddenZodOvodiActionTypes(std::vector<ZodOvodiActionType> types)
{
    forbiddenZodOvodiActionTypes = std::move(types);
    RefreshSpellTriggerInteractable();
}

void ZodOvodiActionHandler::RefreshSpellTriggerInteractable()
{
    // TODO(tricks): the running tricks, the avatar's attach state and the objects of the area block kinds too.
    blockedZodOvodiActionTypes = forbiddenZodOvodiActionTypes;
    const Ref<ParkFooterLayerBase> footer = room.getFooter();
    if (!footer || !zodOvodiActionHolder)
        return;
    std::vector<std::string> disabled;
    for (const ZodOvodiActionType type : blockedZodOvodiActionTypes)
        for (const ZodOvodiActionHolder::Item& item : zodOvodiActionHolder->List())
            if (const Ref<ZodOvodiAction> action = zodOvodiActionHolder->GetTemplate(item);
                action && action->Type() == type)
                disabled.push_back(SpellIdOf(item.zodOvodiId));
    for (const std::string& spellId : disabled)
        footer->SetZodOvodiInteractable(spellId, false);
    for (const Spell& spell : Master().ZodOvodiSpellList().Settings())
        if (std::ranges::find(disabled, spell->mst_zodovodi_spell_id()) == disabled.end())
            footer->SetZodOvodiInteractable(spell->mst_zodovodi_spell_id(), true);
}

void ZodOvodiActionHandler::ActivateZodOvodiBySpell(const Spell& spell)
{
    if (spell)
        ActivateZodOvodiBySpell(spell->mst_zodovodi_spell_id());
}

void ZodOvodiActionHandler::ActivateZodOvodiBySpell(const std::string& spellId, const std::string& option,
                                                    const std::string& command)
{
    int level = 0;
    std::string groupId;
    if (const Ref<ParkPlayer> self = room.getSelfPlayer()) {
        if (const Ref<ParkPomlet> pomlet = self->Pomlet()) {
            level = pomlet->Level();
            // A creature whose species the master lacks has no group: only variants without one fit it.
            if (const auto species = Master().Pomlet().GetOrDefault(pomlet->PomletId()))
                groupId = species->pomlet_group_id();
        }
    }
    ActivateZodOvodi(GetZodOvodiId(spellId, level, groupId), option, command);
}

std::string ZodOvodiActionHandler::GetZodOvodiId(const std::string& spellId, int pomletLevel,
                                                 const std::string& pomletGroupId) const
{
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
        const bool started = row->start_at() == 0 || row->start_at() <= now;
        const bool notEnded = row->end_at() == 0 || row->end_at() >= now;
        const bool fits = std::ranges::all_of(ConditionsOf(*row), [&](const Condition& condition) {
            return IsValidCondition(condition.type, condition.value, pomletLevel, pomletGroupId);
        });
        if (row->spell_id() == spellId && started && notEnded && fits && canPerform(row->mst_zodovodi_id()))
            candidates.push_back(row);
    }
    if (candidates.empty())
        return {};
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
        const std::optional<int> level = ParseInt(conditionValue);
        return level && pomletLevel >= *level;
    }
    case ::trick_enum::POMLET_RACE:
        return conditionValue == pomletGroupId;
    default:
        return false;
    }
}

ZodOvodiActionHandler::Refusal ZodOvodiActionHandler::CheckActivation(const std::string& zodOvodiId,
                                                                      ZodOvodiActionType type) const
{
    const Ref<ParkPlayer> self = room.getSelfPlayer();
    if (!self || !self->Ready() || self->RunningTaskExists() || room.isDraggingCreature())
        return Refusal::Silent;
    // TODO(tricks): a running trick of the player's that blocks the next one.
    if (!zodOvodiActionHolder || !zodOvodiActionHolder->Get(zodOvodiId) ||
        std::ranges::find(blockedZodOvodiActionTypes, type) != blockedZodOvodiActionTypes.end())
        return Refusal::Silent;
    const auto row = Master().ZodOvodi().GetOrDefault(zodOvodiId);
    const auto spell = row ? Master().ZodOvodiSpellList().GetOrDefault(row->spell_id()) : nullptr;
    if (spell && ProtoExtension::IsVoxMemberOnly(*spell) && !UserModel().Account().IsVoxMember().Value())
        return Refusal::MembersOnly;
    return Refusal::None;
}

void ZodOvodiActionHandler::ActivateZodOvodi(const std::string& zodOvodiId, const std::string&, const std::string&)
{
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
    switch (type) {
    case ZodOvodiActionType::Log:
        ActivateLogZodOvodi(zodOvodiId);
        return;
    case ZodOvodiActionType::None:
    case ZodOvodiActionType::SleepEffect:
    case ZodOvodiActionType::MysteryFeed:
        return;
    case ZodOvodiActionType::Join:
        // TODO(park-rooms): the trick opens the way to a friend's room.
        NotAvailable("park-rooms");
        return;
    case ZodOvodiActionType::Photo:
        // TODO(photo): the trick opens the park's camera.
        NotAvailable("photo");
        return;
    default:
        // TODO(tricks): the trick is prepared and sent to the room.
        NotAvailable("tricks");
        return;
    }
}

void ZodOvodiActionHandler::ActivateLogZodOvodi(const std::string& zodOvodiId)
{
    const Ref<ParkChatLogHandler> log = room.viewChatLogHandler.Lock();
    const bool shown = log && log->SwitchLogLayer();
    SetZodOvodiPanelHighlight(SpellIdOf(zodOvodiId), shown);
}

void ZodOvodiActionHandler::SetZodOvodiPanelHighlight(const std::string& spellId, bool enable)
{
    if (const Ref<ParkFooterLayerBase> footer = room.getFooter())
        footer->SetZodOvodiHighlight(spellId, enable);
}

std::string ZodOvodiActionHandler::SpellIdOf(const std::string& zodOvodiId) const
{
    const auto row = Master().ZodOvodi().GetOrDefault(zodOvodiId);
    return row ? row->spell_id() : std::string();
}

} // namespace Verant::Pomlet::Park
