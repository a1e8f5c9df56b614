#include "app/giftbox/GiftboxText.h"

#include "app/core/TimeExtention.h"
#include "app/core/TimeUtility.h"
#include "app/localization/LocalizeManager.h"
#include "engine/core/Unicode.h"

namespace Verant::Pomlet::GiftboxText {

bool IsUsedElsewhere(const ::master::ClientItemMst* row)
{
    if (!row)
        return false;
    switch (row->type()) {
    case ::item_type_enum::FUNCTION_REVIVAL_GACHA_TICKET:
    case ::item_type_enum::FUNCTION_CONNECT_CARD:
    case ::item_type_enum::FUNCTION_SELECT_POMLET_CAGE:
    case ::item_type_enum::FUNCTION_SELECT_POMLET_CAGE_LIGHT:
    case ::item_type_enum::ZODOVODI_ACQUISITION:
        return true;
    default:
        return false;
    }
}

std::string OpenLabel(const ::master::ClientItemMst* row)
{
    return IsUsedElsewhere(row) ? Localize("使う") : Localize("受け取る");
}

bool ShowsTitle(const ::giftbox::GiftboxItem& gift, bool waiting)
{
    // The histories name every gift by its record's name, the game's own too: the server names those for the history.
    return !gift.is_user_present() && waiting;
}

std::string Name(const ::giftbox::GiftboxItem& gift, bool waiting)
{
    const bool isTitle = ShowsTitle(gift, waiting);
    const std::string& name = isTitle ? gift.title() : gift.nickname();
    // The shop's own name is known to fit; a title with tags is shown whole, as cutting it could break a tag.
    if (name == "NEW ZIVEVO SHOP" || (isTitle && name.find('<') != std::string::npos))
        return name;
    return CutName(name);
}

std::string CutName(const std::string& name)
{
    // Lengths count UTF-16 units, so a character outside the basic plane counts two; the cut keeps what fits in the
    // first eleven units and never falls inside a character.
    std::size_t offset = 0;
    std::size_t cut = 0;
    int units = 0;
    while (offset < name.size()) {
        units += Engine::NextCodePoint(name, offset) > 0xFFFF ? 2 : 1;
        if (units <= NameLength - 1)
            cut = offset;
    }
    if (units <= NameLength)
        return name;
    // A flag, a joined emoji or a letter with its marks is left out whole rather than shown in part.
    return name.substr(0, Engine::GraphemeStartAtOrBefore(name, cut)) + "...";
}

std::string ItemLine(std::string_view itemName, int qty)
{
    return Localize("{0} ×{1}", itemName, qty);
}

DeadlineText Deadline(std::int64_t expireTime, Engine::DateTime now)
{
    if (expireTime <= 0)
        return {Localize("期限なし"), false};
    const double daysLeft = (TimeUtility::ServerTimeToUtcDateTime(expireTime) - now).TotalDays();
    const std::string left = TimeExtention::FormatTimeUntil(expireTime, FormatTimeFlag::OmitHead);
    const bool soon = left.empty() || left == Localize("まもなく");
    return {soon ? Localize("まもなく") : Localize("残り{0}", left), daysLeft < 1};
}

std::string Date(std::int64_t serverTime)
{
    return serverTime > 0 ? TimeUtility::ToPomletDateTimeString(serverTime) : std::string();
}

std::int64_t ListedTime(const ::giftbox::GiftboxItem& gift, GiftboxCategory category)
{
    switch (category) {
    case GiftboxCategory::GET:
        return gift.delivery_time();
    case GiftboxCategory::RECEIVED:
        return gift.open_time();
    case GiftboxCategory::SEND:
        return gift.send_time();
    default:
        return 0;
    }
}

std::string DateLine(const ::giftbox::GiftboxItem& gift, GiftboxCategory category)
{
    // A time the server left out would read as the first day of 1970: the line is left out with it.
    const std::string date = Date(ListedTime(gift, category));
    if (date.empty())
        return {};
    switch (category) {
    case GiftboxCategory::GET:
        return Localize("贈られた日時：{0}", date);
    case GiftboxCategory::RECEIVED:
        return Localize("受け取った日時：{0}", date);
    case GiftboxCategory::SEND:
        return Localize("贈った日時：{0}", date);
    default:
        return {};
    }
}

} // namespace Verant::Pomlet::GiftboxText
