#pragma once

#include "app/field/Cell.h"
#include "app/field/PotCellObject.h"
#include "app/rigs/AvatarDef.h"
#include "app/rigs/PomletAttachType.h"

#include <string>
#include <string_view>
#include <vector>

namespace Verant::Pomlet::Park {

/// Where a user's avatar and creature stand and face, how big they are, how they are joined and which tricks run on
/// them: what a newcomer to a room needs to see the same scene. It travels as JSON in the creature-initialisation
/// message, with every enumeration written by its member name.
///
/// The text comes from other players' clients: reading it never throws, and every value that does not fit falls
/// back to its default, the rest of the record being read still.
struct ParkPlayerCreatureProperties {
    using ScaleStatusType = PotCellObject::ScaleStatusType;

    static constexpr std::string_view HomPositionKey = "homPosition";
    static constexpr std::string_view HomDirectionKey = "homDirection";
    static constexpr std::string_view HomScaleKey = "homScale";
    static constexpr std::string_view PomletPositionKey = "pomletPosition";
    static constexpr std::string_view PomletDirectionKey = "pomletDirection";
    static constexpr std::string_view PomletScaleKey = "pomletScale";
    static constexpr std::string_view AttachTypeKey = "attachType";
    static constexpr std::string_view ZodOvodiKey = "zodOvodi";

    CellPosition HomPosition{0};
    AvatarDef::Direction HomDirection = AvatarDef::Direction::RIGHT_DOWN;
    ScaleStatusType HomScale = ScaleStatusType::Default;
    CellPosition PomletPosition{0};
    AvatarDef::Direction PomletDirection = AvatarDef::Direction::RIGHT_DOWN;
    ScaleStatusType PomletScale = ScaleStatusType::Default;
    ExternalPomletAttachType AttachType = ExternalPomletAttachType::None;
    /// The tricks running on this user that others must replay, each as the text that cast it, without the command
    /// that was typed to cast it. They stay texts here: the room's trick handler reads each into its record when it
    /// starts the trick, and drops one that does not read.
    std::vector<std::string> ZodOvodiActionParametersList;

    /// The compact JSON text: the eight keys in their order, non-ASCII characters escaped.
    std::string ToJson() const;
    /// Never fails: a text that is no JSON object gives the empty record. `mycode` is the sender's.
    static ParkPlayerCreatureProperties CreateFromJson(std::string_view mycode, std::string_view json);
};

} // namespace Verant::Pomlet::Park
