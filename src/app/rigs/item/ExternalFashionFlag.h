#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Verant::Pomlet {

/// The flags that a worn item carries: its type and drawing priority, the body and item meshes it hides, and how it
/// lets a creature be held, carried or ridden. Values travel with the item templates.
enum class ExternalFashionFlag : std::int32_t {
    k_None = 0,
    k_HR = 1,
    k_uHR = 2,
    k_OP = 3,
    k_TOP = 4,
    k_BTM = 5,
    k_SHOE = 6,
    k_ACC = 7,
    k_OUTER = 8,
    k_INNER = 9,
    k_UW = 10,
    k_SK = 11,
    k_SPD = 12,
    k_HND = 13,
    k_PRI_ACC = 14,
    k_PRI_OUTER = 15,
    k_PRI_INNER = 16,
    k_PRI_UW = 17,
    k_PRI_NORMAL = 18,
    k_HIDE_ART = 19,
    k_HIDE_ALT = 20,
    k_HIDE_ART2 = 21,
    k_HIDE_ALT2 = 22,
    k_HIDE_ARB = 23,
    k_HIDE_ALB = 24,
    k_HIDE_LR = 25,
    k_HIDE_LRB = 26,
    k_HIDE_LL = 27,
    k_HIDE_LLB = 28,
    k_HIDE_H = 29,
    k_HIDE_B = 30,
    k_HIDE_HF = 31,
    k_HIDE_HB = 32,
    k_HIDE_UNDER_WEAR_TOP = 33,
    k_HIDE_UNDER_WEAR_BTM = 34,
    k_NO_RIDE = 1000,
    k_RIDE_SKIRT = 1001,
    k_ATTACH_POMLET = 1002,
    k_NO_ATTACH_HUG1 = 1003,
    k_NO_ATTACH_HUG2 = 1004,
    k_NO_ATTACH_HEAD = 1005,
    k_NO_ATTACH_HUG3 = 1006,
    k_NO_ATTACH_POMLET = 1007,
    k_NO_ATTACH_HUG4 = 1008,
    k_DISAPPEAR_HOMHEAD = 2000,
    k_DISAPPEAR_HOMHUG1 = 2001,
    k_DISAPPEAR_HOMHUG2 = 2002,
    k_DISAPPEAR_RIDEPOMLET = 2003,
    k_DISAPPEAR_POMLET = 2004,
    k_DISAPPEAR_HOMHUG3 = 2005,
    k_DISAPPEAR_HOMHUG4 = 2006,
    k_POMLET_ACC = 3000,
};

/// The flag of this name ("k_TOP"), or nothing.
std::optional<ExternalFashionFlag> FashionFlagNamed(std::string_view name);
/// Its name, or its number when it has none.
std::string FashionFlagName(ExternalFashionFlag flag);
/// Whether the fixed flag list of `FashionFlag` can hold it: all values but the later holding and vanishing rules.
bool IsFixedFashionFlag(ExternalFashionFlag flag);

/// A template's list of flags, written as names or numbers: `flagList="k_TOP k_SK 1001"`.
struct FashionFlagList {
    std::vector<ExternalFashionFlag> flags;

    bool operator==(const FashionFlagList&) const = default;
};

void ParseField(std::string_view text, FashionFlagList& list);

} // namespace Verant::Pomlet
