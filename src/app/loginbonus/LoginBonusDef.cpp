#include "app/loginbonus/LoginBonusDef.h"

#include "enum/loginbonus_enum.pb.h"

namespace Verant::Pomlet::LoginBonusDef {

int OrderByScheduleType(::loginbonus_enum::ScheduleType type)
{
    switch (type) {
    case ::loginbonus_enum::Beginner:
        return 1;
    case ::loginbonus_enum::Period:
        return 2;
    case ::loginbonus_enum::ComeBack:
        return 3;
    case ::loginbonus_enum::Monthly:
        return 4;
    case ::loginbonus_enum::Weekly:
        return 5;
    case ::loginbonus_enum::Repeat:
        return 10;
    default:
        return 99;
    }
}

} // namespace Verant::Pomlet::LoginBonusDef
