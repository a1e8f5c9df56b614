#pragma once

#include "app/Prelude.h"
#include "app/core/TemporaryKey.h"
#include "framework/data/TemporaryData.h"

namespace Verant::Pomlet {

/// What the game's scenes hand to one another. Nothing of it survives a restart.
class TemporaryData final : public Trellis::TemporaryData<TemporaryKey> {};

} // namespace Verant::Pomlet
