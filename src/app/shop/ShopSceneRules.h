#pragma once

#include "app/model/wallet/IUserWalletModel.h"
#include "app/shopmodel/PomletShopModel.h"
#include "engine/core/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The choices of the shop scene that depend on data alone: which themes its news shows, which announcements it has
// shown, and when a draw ticket counts as about to expire.

namespace Verant::Pomlet::ShopSceneRules {

/// The themes of the news: the prioritised first, each group in the list's order; in the tutorial only the tutorial's
/// newest theme; of those, the ones still on sale or brought back, at most ten. `now` is local time.
std::vector<PomletShopData> NewsThemes(const std::vector<PomletShopData>& shopList, bool isTutorial, DateTime now);

/// The guaranteed-pick entry of the news: the latest pick, the last of equal ones; none for an empty list.
std::optional<StampGachaData> LatestStampGacha(const std::vector<StampGachaData>& stamps);

/// The stored list of announcements already shown, ids joined by ",".
bool IsReadPopup(std::string_view readList, std::string_view id);
std::string AddReadPopup(std::string_view readList, std::string_view id);

/// The tickets other than the one a draw of `rarity` uses that expire within a day, the expired ones included.
int ExpiringTicketCount(const std::vector<Ticket>& tickets, ::item_enum::ItemRarity rarity, DateTime nowUtc);

/// How many retry tickets the player holds.
int RetryTicketCount(const std::vector<Ticket>& tickets);

} // namespace Verant::Pomlet::ShopSceneRules
