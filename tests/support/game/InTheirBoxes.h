#pragma once

#include "app/gacha/GachaAnimLayer.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "support/OutOfBox.h"

#include <gtest/gtest.h>

#include <string_view>

namespace Verant::Pomlet {

/// Nothing that the game shows stands out of the box that holds it (see `FindOutOfBox`); the news ticker runs its
/// message through its bar on purpose, and a draw's receipt rises out of the till's edge, through which it is then
/// scrolled.
inline void ExpectEverythingInItsBox(const std::vector<Engine::Ref<Engine::Text>>& texts,
                                     const std::vector<Engine::Ref<Engine::Button>>& buttons, std::string_view where)
{
    const auto runsThrough = [](const Engine::Node& node) {
        return node.GetInParents<GlobalTelopBar>() || (node.Find("receiptRoot") && node.GetInParents<GachaAnimLayer>());
    };
    for (const std::string& fault : Engine::FindOutOfBox(texts, buttons, runsThrough))
        ADD_FAILURE() << where << ", " << fault << '.';
}

inline void ExpectEverythingInItsBox(const Engine::Node& screen, std::string_view where)
{
    ExpectEverythingInItsBox(screen.GetAllInChildren<Engine::Text>(), screen.GetAllInChildren<Engine::Button>(), where);
}

} // namespace Verant::Pomlet
