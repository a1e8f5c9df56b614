/*
 * Small lookups for login bonuses: a template's name from its bundle path, and a sorting rank for
 * each schedule type.
 */
#include "app/loginbonus/LoginBonusDef.h"

#include "enum/loginbonus_enum.pb.h"

namespace Verant::Pomlet::LoginBonusDef {

std::string AssetName(std::string_view bundleName)
{
    // "a/b/Calendar" gives "Calendar"; a name without a slash is returned whole, and one that ends
    // in a slash gives an empty string.
    const std::size_t slash = bundleName.rfind('/');
    return std::string(slash == std::string_view::npos ? bundleName : bundleName.substr(slash + 1));
}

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
    // A type without a rank of its own sorts after all the others.
    default:
        return 99;
    }
}

} // namespace Verant::Pomlet::LoginBonusDef
