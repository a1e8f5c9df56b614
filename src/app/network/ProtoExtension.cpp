/*
 * Scales colour channels and tests a spell's reserved period against the clock.
 */
#include "app/network/ProtoExtension.h"

#include "app/core/TimeUtility.h"
#include "common/common.pb.h"
#include "master/trick_master.pb.h"

namespace Verant::Pomlet::ProtoExtension {

Color ToEngineColor(const ::common::ProtoColor& color)
{
    // The cast keeps the value modulo 256: 255 gives 1.0, 256 gives 0.
    const auto channel = [](std::uint32_t value) { return static_cast<std::uint8_t>(value) / 255.0F; };
    return {channel(color.red()), channel(color.green()), channel(color.blue()), channel(color.alpha())};
}

bool IsVoxMemberOnly(const ::master::MstZodovodiSpell& spell)
{
    // The comparison is strict, so at the end time itself the reservation is over.
    return spell.spell_type() == ::trick_enum::VOX &&
           TimeUtility::GetCurrentUnixTimestampMillis() < spell.vox_precede_end_at();
}

} // namespace Verant::Pomlet::ProtoExtension
