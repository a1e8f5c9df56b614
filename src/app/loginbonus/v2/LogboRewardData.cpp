/*
 * Turns one calendar cell from the server into a record ready to draw, and a calendar's
 * configuration JSON into texts. The base constructor takes number, rarity, items and kind of
 * reward from the cell. The constructor of the count or advent subclass then works out the status
 * and calls InitCountText, which asks the subclass for its wording when the cell holds one item.
 * Nothing is recomputed afterwards, so a change of day or of opened state needs new objects.
 */
#include "app/loginbonus/v2/LogboRewardData.h"

#include "app/localization/LocalizeManager.h"
#include "app/loginbonus/LoginBonusDef.h"
#include "app/master/items/ItemMasterRepository.h"

#include "loginbonus/loginbonus.pb.h"
#include "master/item_master.pb.h"

namespace Verant::Pomlet {

// Gives 0 for an item that the master lacks, so a caller that must tell this case apart has to
// test rewardItemMst itself.
int LogboRewardItemData::Type() const
{
    return rewardItemMst ? static_cast<int>(rewardItemMst->type()) : 0;
}

std::string LogboRewardItemData::Id() const
{
    return rewardItemMst ? rewardItemMst->id() : std::string();
}

// Leaves the quantity text empty on purpose: SingleCountText is pure virtual, and a call from the
// base constructor could not reach the subclass. Each subclass constructor therefore calls
// InitCountText itself, and a new subclass must do the same.
LogboRewardData::LogboRewardData(const ItemMasterRepository& items, const ::loginbonus::CellInfo& cell)
    : number(cell.cell_no()), rarity(InitRarity(cell.cell_type()))
{
    // An item unknown to the master is still added, with a null rewardItemMst, so the number of
    // items and their counts stay as the cell gave them.
    for (const auto& item : cell.cel_items())
        rewardItems.push_back({items.GetOrDefault(item.cell_item_id()), item.cell_item_count()});
    // An item that the master lacks has no picture or unit of its own: it shows as a box.
    if (rewardItems.size() == 1 && rewardItems.front().rewardItemMst)
        rewardType = RewardTypeOf(rewardItems.front().Type());
}

::item_enum::ItemRarity LogboRewardData::InitRarity(const std::string& cellType)
{
    // The match is exact, and any other cell type falls through to ITEM_RARITY_NONE rather than
    // failing.
    if (cellType == LoginBonusDef::RewardTypeSpecial)
        return ::item_enum::SUPER_RARE;
    if (cellType == LoginBonusDef::RewardTypeRare)
        return ::item_enum::RARE;
    if (cellType == LoginBonusDef::RewardTypeNormal)
        return ::item_enum::NORMAL;
    return ::item_enum::ITEM_RARITY_NONE;
}

// Folds the many item types into the few kinds that have their own picture or unit; the ticket and
// recovery variants of different day lengths share one kind each. An unlisted type becomes
// PresentBox, which also makes NeedsGeneralThumbnail true, so a new item type shows as a box until
// it gets a case here.
LoginBonusRewardType LogboRewardData::RewardTypeOf(int itemType)
{
    using enum LoginBonusRewardType;
    switch (itemType) {
    case ::item_type_enum::FRUIT:
        return Fruit;
    case ::item_type_enum::FOOD:
    case ::item_type_enum::PLUMP_FOOD:
    case ::item_type_enum::SPECIAL_FOOD:
        return Food;
    case ::item_type_enum::ZEVOZUZ:
        return Veriduz;
    case ::item_type_enum::VERERA:
        return Verera;
    case ::item_type_enum::GACHA_TICKET_1_DAY:
    case ::item_type_enum::GACHA_TICKET_7_DAY:
    case ::item_type_enum::GACHA_TICKET_3_DAY:
    case ::item_type_enum::RETRY_GACHA_TICKET_1_DAY:
    case ::item_type_enum::RETRY_GACHA_TICKET_3_DAY:
    case ::item_type_enum::RETRY_GACHA_TICKET_7_DAY:
        return GachaTicket;
    case ::item_type_enum::HP_RECOVERY_1_DAY:
    case ::item_type_enum::HP_RECOVERY_3_DAY:
    case ::item_type_enum::HP_RECOVERY_7_DAY:
        return HpRecovery;
    default:
        return PresentBox;
    }
}

// A cell with three items puts 3, the number of entries and not the sum of their counts, into the
// text. An empty cell takes this branch too and shows 0, which keeps SingleCountText from calling
// front() on an empty list.
void LogboRewardData::InitCountText()
{
    if (!IsSingleReward())
        countText = Localize("{0}個入り", rewardItems.size());
    else
        countText = SingleCountText();
}

CountLogboRewardData::CountLogboRewardData(const ItemMasterRepository& items, const ::loginbonus::CellInfo& cell,
                                           int currentNumber, bool isHistory)
    : LogboRewardData(items, cell)
{
    status = GetCountLogboItemStatus(Number(), currentNumber, isHistory);
    InitCountText();
}

// With currentNumber 5, cell 4 is Opened and cell 6 Unopened; cell 5 is Today, or Opened when the
// calendar is viewed from the history. Nothing is ever Missed here, since the position depends on
// logins and not on dates.
LogboRewardStatus CountLogboRewardData::GetCountLogboItemStatus(int number, int currentNumber, bool isHistory)
{
    if (number < currentNumber)
        return LogboRewardStatus::Opened;
    if (number > currentNumber)
        return LogboRewardStatus::Unopened;
    return isHistory ? LogboRewardStatus::Opened : LogboRewardStatus::Today;
}

std::string CountLogboRewardData::NumberText() const
{
    return Localize("{0}日目", Number());
}

// Needs at least one item, because it reads the first without a check. An empty result means that
// the kind is no currency and the caller has to choose its own unit.
std::optional<std::string> LogboRewardData::CurrencyCountText() const
{
    const int count = RewardItems().front().Count();
    if (rewardType == LoginBonusRewardType::Verera)
        return Localize("{0}dd", count);
    if (rewardType == LoginBonusRewardType::Veriduz)
        return Localize("{0}GP", count);
    return std::nullopt;
}

std::string CountLogboRewardData::SingleCountText() const
{
    if (auto currency = CurrencyCountText())
        return *std::move(currency);
    const int count = RewardItems().front().Count();
    switch (RewardType()) {
    case LoginBonusRewardType::GachaTicket:
        return Localize("{0}枚", count);
    default:
        return Localize("{0}個", count);
    }
}

AdventLogboRewardData::AdventLogboRewardData(const ItemMasterRepository& items, const ::loginbonus::CellInfo& cell,
                                             int currentNumber, bool isHistory, bool isOpened)
    : LogboRewardData(items, cell)
{
    // The status needs Number(), which the base constructor has already set by now.
    status = GetAdventLogboItemStatus(isOpened, Number(), currentNumber, isHistory);
    InitCountText();
}

// The opened flag is tested before the date. With currentNumber 10, an opened cell 10 is Today, or
// Opened in the history; an unopened cell 8 is Missed, while unopened cells 10 and 12 are both
// Unopened.
LogboRewardStatus AdventLogboRewardData::GetAdventLogboItemStatus(bool isOpened, int number, int currentNumber,
                                                                  bool isHistory)
{
    if (isOpened)
        return number == currentNumber && !isHistory ? LogboRewardStatus::Today : LogboRewardStatus::Opened;
    return number < currentNumber ? LogboRewardStatus::Missed : LogboRewardStatus::Unopened;
}

std::string AdventLogboRewardData::NumberText() const
{
    return std::to_string(Number());
}

// A single item of a kind without its own picture gets a plain word in place of its count, so a
// count of 3 is not visible on such a cell.
std::string AdventLogboRewardData::SingleCountText() const
{
    if (auto currency = CurrencyCountText())
        return *std::move(currency);
    const int count = RewardItems().front().Count();
    switch (RewardType()) {
    case LoginBonusRewardType::PresentBox:
        return Localize("item");
    default:
        return Localize("×{0}", count);
    }
}

// If the JSON does not parse, every text and color stays unset, the toggle's label included: the
// default label is chosen only after a successful parse.
LogboConfigTextData::LogboConfigTextData(std::string_view json, LoginBonusType type)
{
    const std::optional<LoginBonusLayerConfig> config = LoginBonusLayerConfig::Parse(json);
    if (!config)
        return;
    AttentionText = config->attention_text;
    OverviewText = config->overview_text;
    PeriodText = config->period_text;
    GreetingText = config->greeting_text;
    ToggleText = GetToggleText(type, config->toggle_text);
    AttentionColor = config->attention_color;
    ToggleTextColor = config->toggleText_color;
    CustomTexts = config->custom_text;
}

// Only Advent has its own default; any other type gets the label of the count calendar.
std::string LogboConfigTextData::GetToggleText(LoginBonusType type, const std::string& configured)
{
    if (!configured.empty())
        return configured;
    return type == LoginBonusType::Advent ? Localize(AdventLogboToggleText) : Localize(CountLogboToggleText);
}

} // namespace Verant::Pomlet
