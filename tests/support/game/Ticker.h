#pragma once

#include "app/ui/ticker/GlobalTelopBar.h"
#include "engine/scene/Scenes.h"

#include <algorithm>
#include <string_view>

namespace Verant::Pomlet {

/// Whether a news ticker of the open scenes shows exactly these words.
inline bool TickerShows(std::string_view words)
{
    return std::ranges::any_of(Scenes::FindAll<GlobalTelopBar>(),
                               [&](const Ref<GlobalTelopBar>& ticker) { return ticker->ShownText() == words; });
}

/// Whether a news ticker of the open scenes shows these words among what it shows.
inline bool TickerHolds(std::string_view words)
{
    return std::ranges::any_of(Scenes::FindAll<GlobalTelopBar>(), [&](const Ref<GlobalTelopBar>& ticker) {
        return ticker->ShownText().find(words) != std::string::npos;
    });
}

} // namespace Verant::Pomlet
