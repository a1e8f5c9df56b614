#pragma once

#include "sandbox/frame/Context.h"
#include "sandbox/state/gacha.pb.h"

#include <string>

namespace Verant::Pomlet {

/// Makes the first gacha of a theme of the sandbox's world give one prize alone, every draw: so much of one item, such
/// as a currency, which the sample world's gachas never give.
inline void GiveOnlyFromFirstGacha(Sandbox::Context& context, int themeId, const std::string& itemId, int qty)
{
    for (auto& theme : *context.EditWorld<stored::GachaWorld>("gacha").mutable_themes()) {
        if (theme.theme_id() != themeId)
            continue;
        auto& gacha = *theme.mutable_gachas(0);
        auto& lineup = *gacha.mutable_detail()->mutable_item_list();
        lineup.Clear();
        auto& prize = *lineup.Add()->add_item_list();
        prize.set_item_id(itemId);
        prize.set_qty(qty);
        gacha.clear_weights();
        gacha.add_weights(1);
    }
}

} // namespace Verant::Pomlet
