#pragma once

namespace loginbonus_enum {
enum ScheduleType : int;
}

namespace Verant::Pomlet::LoginBonusDef {

/// Where login bonuses of a kind come in a list, lower first: the beginner's first.
int OrderByScheduleType(::loginbonus_enum::ScheduleType type);

} // namespace Verant::Pomlet::LoginBonusDef
