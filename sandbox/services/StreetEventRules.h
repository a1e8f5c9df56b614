#pragma once

#include "gacha/luckybag.pb.h"

#include <cstdint>
#include <string>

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

} // namespace Sandbox::StreetEventRules
