#pragma once

#include "app/Prelude.h"
#include "engine/core/Color.h"

namespace common {
class ProtoColor;
}
namespace master {
class MstZodovodiSpell;
}

/// Turns protocol values into what screens need.
namespace Verant::Pomlet::ProtoExtension {

/// Only the low eight bits of each channel count. An absent colour reads as transparent black.
Color ToEngineColor(const ::common::ProtoColor& color);

/// Whether the spell is reserved for club members at this moment of the server clock.
bool IsVoxMemberOnly(const ::master::MstZodovodiSpell& spell);

} // namespace Verant::Pomlet::ProtoExtension
