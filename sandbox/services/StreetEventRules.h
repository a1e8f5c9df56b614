#pragma once

#include "gacha/luckybag.pb.h"
#include "luckyjumbo/luckyjumbo.pb.h"

#include <cstdint>
#include <string>
#include <vector>

// What the areas of the street events show, by the events' schedules.
namespace Sandbox::StreetEventRules {

/// The lucky-bag stall: its sign while it gets ready and once it has closed, and the stall while it sells.
inline constexpr const char* LuckyBagSign = "8511-1-001-P";
inline constexpr const char* LuckyBagStall = "8511-1-003-P";

/// What stands in the lucky-bag stall's area now: nothing before the sign goes up or after it is taken away.
inline std::string LuckyBagStallAt(const ::luckybag::StreetInfoReply& street, std::int64_t now)
{
    if (street.area_id().empty() || now < street.pre_start_at() || now >= street.complete_end_at())
        return {};
    return street.start_at() <= now && now < street.end_at() ? LuckyBagStall : LuckyBagSign;
}

/// The number lottery's booth, and its host and creature who stand beside it.
inline constexpr const char* LuckyJumboBooth = "8548-1-001-P";
inline constexpr const char* LuckyJumboCreature = "8548-1-009-P";
inline constexpr const char* LuckyJumboHost = "8548-1-010-P";

/// What stands in the lottery's area now: the booth with its host and creature from the sale's start until the last
/// prize may be exchanged, nothing before or after.
inline std::vector<std::string> LuckyJumboBoothAt(const ::luckyjumbo::StreetInfoReply& street, std::int64_t now)
{
    if (street.area_id().empty() || now < street.start_at() || now >= street.ex_end_at())
        return {};
    return {LuckyJumboBooth, LuckyJumboHost, LuckyJumboCreature};
}

} // namespace Sandbox::StreetEventRules
