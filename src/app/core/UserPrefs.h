#pragma once

#include "app/Prelude.h"
#include "app/core/LocalSaveKey.h"
#include "framework/data/UserPrefs.h"

namespace Verant::Pomlet {

/// The game's settings on this device.
class UserPrefs final : public Trellis::UserPrefs<LocalSaveKey> {
public:
    using Trellis::UserPrefs<LocalSaveKey>::UserPrefs;
};

} // namespace Verant::Pomlet
