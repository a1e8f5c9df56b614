/*
 * Decides from data alone what the shop's news shows, which announcements count as read and how
 * tickets are counted. The functions keep no state and take the current time as an argument, so
 * the same input gives the same answer. The news filters work on a copy of the shop list.
 */
#include "app/shop/ShopSceneRules.h"

#include "app/core/TimeUtility.h"
#include "engine/core/Strings.h"

#include "enum/item_enum.pb.h"

#include <algorithm>

namespace Verant::Pomlet::ShopSceneRules {

namespace {

constexpr std::size_t NewsThemeLimit = 10;

} // namespace

std::vector<PomletShopData> NewsThemes(const std::vector<PomletShopData>& shopList, bool isTutorial, DateTime now)
{
    std::vector<PomletShopData> themes = shopList;
    // Partitioning before the tutorial's sort matters: that sort is stable too, so of two themes
    // with the same start date the prioritised one wins.
    std::ranges::stable_partition(themes, [](const PomletShopData& theme) { return theme.Prioritized; });
    if (isTutorial) {
        std::erase_if(themes, [](const PomletShopData& theme) { return !theme.EnableTutorial; });
        std::ranges::stable_sort(themes, std::ranges::greater{}, &PomletShopData::StartDate);
        if (themes.size() > 1)
            themes.erase(themes.begin() + 1, themes.end());
    }
    // Runs after the tutorial's pick, so a tutorial theme that is over leaves the list empty
    // rather than giving way to an older one.
    std::erase_if(themes,
                  [now](const PomletShopData& theme) { return !(theme.EndDate > now || theme.RevivalEndDate > now); });
    if (themes.size() > NewsThemeLimit)
        themes.erase(themes.begin() + NewsThemeLimit, themes.end());
    return themes;
}

std::optional<StampGachaData> LatestStampGacha(const std::vector<StampGachaData>& stamps)
{
    const StampGachaData* latest = nullptr;
    for (const StampGachaData& stamp : stamps) {
        if (!latest || stamp.LastPickTime >= latest->LastPickTime)
            latest = &stamp;
    }
    return latest ? std::optional(*latest) : std::nullopt;
}

bool IsReadPopup(std::string_view readList, std::string_view id)
{
    if (readList.empty())
        return false;
    // Whole ids are compared, so "12" is not found in "112,5".
    const auto ids = Engine::Split(readList, ",");
    return std::ranges::find(ids, id) != ids.end();
}

std::string AddReadPopup(std::string_view readList, std::string_view id)
{
    return readList.empty() ? std::string(id) : std::string(readList) + "," + std::string(id);
}

int ExpiringTicketCount(const std::vector<Ticket>& tickets, ::item_enum::ItemRarity rarity, DateTime nowUtc)
{
    int count = 0;
    bool skippedUsed = false;
    for (const Ticket& ticket : tickets) {
        // Exactly one day left is not yet expiring; an expired ticket gives a negative span and
        // counts.
        if ((TimeUtility::ServerTimeToUtcDateTime(ticket.ExpireAt) - nowUtc).TotalDays() >= 1)
            continue;
        int expiring = ticket.Count;
        // The first such ticket of the drawn rarity is the one the draw spends.
        if (!skippedUsed && ticket.Type == rarity && expiring > 0) {
            skippedUsed = true;
            --expiring;
        }
        count += expiring;
    }
    return count;
}

int RetryTicketCount(const std::vector<Ticket>& tickets)
{
    int count = 0;
    for (const Ticket& ticket : tickets) {
        if (ticket.Type == ::item_enum::RETRY)
            count += ticket.Count;
    }
    return count;
}

} // namespace Verant::Pomlet::ShopSceneRules
