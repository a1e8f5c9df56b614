#pragma once

#include "app/core/AbstractHandler.h"
#include "app/park/zodovodi/ZodOvodiActionType.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace master {
class MstZodovodi;
class MstZodovodiSpell;
} // namespace master
namespace trick_enum {
enum ZodovodiVariantConditionType : int;
}

namespace Verant::Pomlet::Park {

class ParkChatLogHandler;
class ParkFooterLayerBase;
class ParkPlayer;
class ZodOvodiActionHolder;

/// The caster of the player's tricks in a park room. It resolves a spell chosen in the footer into the variant that
/// fits the player's creature today, refuses a cast while the player, a carried creature or the room is not ready
/// for it, and performs the trick. Of the tricks, the log is performed so far: it opens and closes the room's chat
/// log and lights its spell while the log is open. Every other kind tells the player that it is still to come.
class ZodOvodiActionHandler final : public AbstractHandler {
public:
    using Spell = Ref<const ::master::MstZodovodiSpell>;

    /// What the handler reaches of its room.
    struct Room {
        Weak<ParkChatLogHandler> viewChatLogHandler;
        Callback<Ref<ParkPlayer>()> getSelfPlayer;
        /// Whether the player is carrying the avatar or the creature.
        Callback<bool()> isDraggingCreature;
        Callback<Ref<ParkFooterLayerBase>()> getFooter;
    };

    ZodOvodiActionHandler(IAppHandlers& appHandlers, Room room, Ref<const ZodOvodiActionHolder> holder);
    /// The same with the table of tricks that ships with the game.
    ZodOvodiActionHandler(IAppHandlers& appHandlers, Room room);
    ~ZodOvodiActionHandler() override;

    /// The footer's spell selection, bound to `handler`, which it keeps while the room lives.
    static Callback<void(Spell)> SpellSelection(Owner room, Ref<ZodOvodiActionHandler> handler);

    /// Replaces the kinds of trick that the room never lets the player cast.
    void SetForbiddenZodOvodiActionTypes(std::vector<ZodOvodiActionType> types);
    /// Recomputes the kinds that cannot be cast now and marks the footer's spells accordingly.
    void RefreshSpellTriggerInteractable();

    void ActivateZodOvodiBySpell(const Spell& spell);
    /// Casts the variant of the spell that fits the player's creature now.
    void ActivateZodOvodiBySpell(const std::string& spellId, const std::string& option = {},
                                 const std::string& command = {});
    /// Casts that trick unless the player, the room or a running trick refuses it now.
    void ActivateZodOvodi(const std::string& zodOvodiId, const std::string& option, const std::string& command);

    /// The trick id of the spell's variant for a creature of that level and group: dated variants first, then those
    /// of a group, then higher level requirements; empty when none fits now.
    std::string GetZodOvodiId(const std::string& spellId, int pomletLevel, const std::string& pomletGroupId) const;
    /// The same over the trick rows of the master at that time, of which only those the park can perform count.
    static std::string SelectZodOvodiId(const std::vector<Ref<const ::master::MstZodovodi>>& rows,
                                        const std::function<bool(const std::string&)>& canPerform,
                                        const std::string& spellId, int pomletLevel, const std::string& pomletGroupId,
                                        std::int64_t now);
    static bool IsValidCondition(::trick_enum::ZodovodiVariantConditionType conditionType,
                                 const std::string& conditionValue, int pomletLevel, const std::string& pomletGroupId);
    /// Lights the spell in the footer's trick panel, or puts it out.
    void SetZodOvodiPanelHighlight(const std::string& spellId, bool enable);

private:
    /// Why the gate turns a cast down; `None` lets it through.
    enum class Refusal { None, Silent, MembersOnly };

    Refusal CheckActivation(const std::string& zodOvodiId, ZodOvodiActionType type) const;
    void ActivateLogZodOvodi(const std::string& zodOvodiId);
    std::string SpellIdOf(const std::string& zodOvodiId) const;

    Room room;
    Ref<const ZodOvodiActionHolder> zodOvodiActionHolder;
    std::vector<ZodOvodiActionType> blockedZodOvodiActionTypes;
    std::vector<ZodOvodiActionType> forbiddenZodOvodiActionTypes;
};

} // namespace Verant::Pomlet::Park
