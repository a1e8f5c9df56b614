#include "gacha/ratio.client.h"
#include "sandbox/Service.h"
#include "sandbox/services/GachaRules.h"

#include <fmt/format.h>

namespace Sandbox {

namespace {

/// A share of the whole as a percentage without the sign, to three places and without trailing zeros: "8.5".
std::string Percentage(std::int64_t weight, std::int64_t total)
{
    std::string text = fmt::format("{:.3f}", total > 0 ? 100.0 * static_cast<double>(weight) / total : 0.0);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    return text;
}

/// The odds of one gacha, made from its weights, in groups by rarity from the rarest down; within a group the
/// lineup's order.
void FillOdds(Context& context, const stored::GachaWorld::Gacha& gacha, ::ratio::RatioMapInfo& odds)
{
    odds.set_name(gacha.ratio_name());
    odds.set_gacha_type(gacha.detail().type());
    const auto weights = DrawWeights(context, gacha);
    std::int64_t total = 0;
    for (const std::int64_t weight : weights)
        total += std::max<std::int64_t>(0, weight);
    const auto& lineup = gacha.detail().item_list();
    for (int rarity = ::item_enum::RETRY; rarity >= ::item_enum::ITEM_RARITY_NONE; --rarity) {
        ::ratio::RatioInfoList group;
        for (int place = 0; place < lineup.size(); ++place) {
            if (RewardRarity(context, lineup[place]) != rarity || weights[place] <= 0)
                continue;
            auto& info = *group.add_ratio_list();
            *info.mutable_reward()->mutable_item_list() = lineup[place].item_list();
            info.set_ratio(Percentage(weights[place], total));
        }
        if (group.ratio_list().empty())
            continue;
        auto& entry = *odds.add_ratio_map();
        entry.set_key(::item_enum::ItemRarity_Name(static_cast<::item_enum::ItemRarity>(rarity)));
        *entry.mutable_value() = std::move(group);
    }
}

} // namespace

// The odds of a theme's gachas, or of one of them, as the draws use them.
SANDBOX_CALL(::ratio::Ratio::GachaRatioList)
{
    const auto& theme = RequireTheme(call, request.theme_id());
    reply.set_theme_name(theme.name());
    *reply.mutable_coorde_info() = theme.coorde_info();
    for (const auto& gacha : theme.gachas())
        if (request.gacha_id() == 0 || gacha.detail().gacha_id() == request.gacha_id())
            FillOdds(call, gacha, *reply.add_ratio_map_list());
    Require(!reply.ratio_map_list().empty());
}

} // namespace Sandbox
