#pragma once

#include <string>
#include <string_view>

namespace loginbonus_enum {
enum ScheduleType : int;
}

namespace Verant::Pomlet::LoginBonusDef {

/// The ranks of a calendar's cells, as the master writes them.
inline constexpr const char* RewardTypeSpecial = "S";
inline constexpr const char* RewardTypeNormal = "N";
inline constexpr const char* RewardTypeRare = "R";

/// The name of a calendar's template in its bundle: the bundle path's last part.
std::string AssetName(std::string_view bundleName);

/// Where login bonuses of a kind come in a list, lower first: the beginner's first.
int OrderByScheduleType(::loginbonus_enum::ScheduleType type);

} // namespace Verant::Pomlet::LoginBonusDef
