/*
 * Translates fashion flags between names, numbers and enum values through one constant table,
 * which both lookups scan from the start. ParseField uses the name lookup first and falls back to
 * a number, so templates can mix both forms. A separate range check tells which values the fixed
 * flag list accepts; parsing does not apply it.
 */
#include "app/rigs/item/ExternalFashionFlag.h"

#include "engine/core/Error.h"
#include "engine/core/Parse.h"
#include "engine/scene/Fields.h"

#include <array>
#include <utility>

namespace Verant::Pomlet {
namespace {

using enum ExternalFashionFlag;

// The text is made from the enumerator itself, so a name and its value cannot drift apart.
#define FLAG(name)                                                                                                     \
    std::pair                                                                                                          \
    {                                                                                                                  \
        std::string_view(#name), name                                                                                  \
    }
// An enumerator left out of this table cannot be parsed by name and is printed as its number.
constexpr std::array Names{
    FLAG(k_None),
    FLAG(k_HR),
    FLAG(k_uHR),
    FLAG(k_OP),
    FLAG(k_TOP),
    FLAG(k_BTM),
    FLAG(k_SHOE),
    FLAG(k_ACC),
    FLAG(k_OUTER),
    FLAG(k_INNER),
    FLAG(k_UW),
    FLAG(k_SK),
    FLAG(k_SPD),
    FLAG(k_HND),
    FLAG(k_PRI_ACC),
    FLAG(k_PRI_OUTER),
    FLAG(k_PRI_INNER),
    FLAG(k_PRI_UW),
    FLAG(k_PRI_NORMAL),
    FLAG(k_HIDE_ART),
    FLAG(k_HIDE_ALT),
    FLAG(k_HIDE_ART2),
    FLAG(k_HIDE_ALT2),
    FLAG(k_HIDE_ARB),
    FLAG(k_HIDE_ALB),
    FLAG(k_HIDE_LR),
    FLAG(k_HIDE_LRB),
    FLAG(k_HIDE_LL),
    FLAG(k_HIDE_LLB),
    FLAG(k_HIDE_H),
    FLAG(k_HIDE_B),
    FLAG(k_HIDE_HF),
    FLAG(k_HIDE_HB),
    FLAG(k_HIDE_UNDER_WEAR_TOP),
    FLAG(k_HIDE_UNDER_WEAR_BTM),
    FLAG(k_NO_RIDE),
    FLAG(k_RIDE_SKIRT),
    FLAG(k_ATTACH_POMLET),
    FLAG(k_NO_ATTACH_HUG1),
    FLAG(k_NO_ATTACH_HUG2),
    FLAG(k_NO_ATTACH_HEAD),
    FLAG(k_NO_ATTACH_HUG3),
    FLAG(k_NO_ATTACH_POMLET),
    FLAG(k_NO_ATTACH_HUG4),
    FLAG(k_DISAPPEAR_HOMHEAD),
    FLAG(k_DISAPPEAR_HOMHUG1),
    FLAG(k_DISAPPEAR_HOMHUG2),
    FLAG(k_DISAPPEAR_RIDEPOMLET),
    FLAG(k_DISAPPEAR_POMLET),
    FLAG(k_DISAPPEAR_HOMHUG3),
    FLAG(k_DISAPPEAR_HOMHUG4),
    FLAG(k_POMLET_ACC),
};
#undef FLAG

} // namespace

// The match is exact and case-sensitive: "k_TOP" is found, "TOP" is not.
std::optional<ExternalFashionFlag> FashionFlagNamed(std::string_view name)
{
    for (const auto& [flagName, flag] : Names)
        if (flagName == name)
            return flag;
    return std::nullopt;
}

// The number given for an unnamed value is text that ParseField can read back.
std::string FashionFlagName(ExternalFashionFlag flag)
{
    for (const auto& [flagName, value] : Names)
        if (value == flag)
            return std::string(flagName);
    return std::to_string(static_cast<int>(flag));
}

// The ranges have gaps on purpose of the format: 1002 and 2004 pass, while 40, 1003, 2005 and 3000
// do not.
bool IsFixedFashionFlag(ExternalFashionFlag flag)
{
    const int value = static_cast<int>(flag);
    return (value >= 0 && value <= 34) || (value >= 1000 && value <= 1002) || (value >= 2000 && value <= 2004);
}

// Replaces the old contents: "k_TOP k_SK 1001" gives 4, 11 and 1001. A number is cast without a
// range check, so 40 is accepted here. If an item is neither name nor number, the entries before
// it are already in the list when the error is thrown.
void ParseField(std::string_view text, FashionFlagList& list)
{
    list.flags.clear();
    for (const std::string& item : Engine::Detail::SplitListField(text)) {
        if (const auto named = FashionFlagNamed(item))
            list.flags.push_back(*named);
        else if (const auto number = Engine::ParseInt(item))
            list.flags.push_back(static_cast<ExternalFashionFlag>(*number));
        else
            throw Engine::Error("\"{0}\" is no fashion flag", item);
    }
}

} // namespace Verant::Pomlet
