#pragma once

#include "app/Prelude.h"
#include "app/loginbonus/LoginBonusLayerConfig.h"
#include "app/loginbonus/v2/LoginBonusV2Types.h"

#include <optional>
#include <string>
#include <vector>

namespace loginbonus {
class CellInfo;
class DateDesignatedLogboCellStatus;
} // namespace loginbonus
namespace master {
class ClientItemMst;
}
namespace item_enum {
enum ItemRarity : int;
}

namespace Verant::Pomlet {

class ItemMasterRepository;

enum class LogboRewardStatus { Unopened, Opened, Missed, Today };

/// What a cell holds, for its picture and its quantity text. A box stands for several items, or one of a kind that
/// has no picture of its own here.
enum class LoginBonusRewardType { Verera, Veriduz, GachaTicket, Food, Fruit, HpRecovery, PresentBox };

/// One item of a cell.
struct LogboRewardItemData {
    /// Null when the item master lacks the id.
    Ref<const ::master::ClientItemMst> rewardItemMst;
    int count = 0;

    int Type() const;
    int Count() const { return count; }
    std::string Id() const;
};

/// One cell of a calendar, with its status and texts fixed when it is built.
class LogboRewardData : public Object {
public:
    int Number() const { return number; }
    LoginBonusRewardType RewardType() const { return rewardType; }
    ::item_enum::ItemRarity Rarity() const { return rarity; }
    LogboRewardStatus Status() const { return status; }
    const std::vector<LogboRewardItemData>& RewardItems() const { return rewardItems; }
    const std::string& CountText() const { return countText; }

    bool NeedsGeneralThumbnail() const { return rewardType == LoginBonusRewardType::PresentBox; }
    bool IsToday() const { return status == LogboRewardStatus::Today; }
    bool IsSingleReward() const { return rewardItems.size() == 1; }

    /// The cell's number as shown.
    virtual std::string NumberText() const = 0;

    static ::item_enum::ItemRarity InitRarity(const std::string& cellType);
    static LoginBonusRewardType RewardTypeOf(int itemType);

protected:
    LogboRewardData(const ItemMasterRepository& items, const ::loginbonus::CellInfo& cell);
    /// The quantity text that a cell of one item shows; the common rule has filled it for the others.
    virtual std::string SingleCountText() const = 0;
    /// The amount of a currency, as both kinds of calendar write it.
    std::optional<std::string> CurrencyCountText() const;
    void InitCountText();

    LogboRewardStatus status = LogboRewardStatus::Unopened;

private:
    int number = 0;
    ::item_enum::ItemRarity rarity{};
    LoginBonusRewardType rewardType = LoginBonusRewardType::PresentBox;
    std::vector<LogboRewardItemData> rewardItems;
    std::string countText;
};

/// A cell of a calendar of login days: those before today are opened, today's is today's unless reopened.
class CountLogboRewardData final : public LogboRewardData {
public:
    CountLogboRewardData(const ItemMasterRepository& items, const ::loginbonus::CellInfo& cell, int currentNumber,
                         bool isHistory);

    static LogboRewardStatus GetCountLogboItemStatus(int number, int currentNumber, bool isHistory);
    std::string NumberText() const override;

private:
    std::string SingleCountText() const override;
};

/// A cell of a calendar of dates, which the server marks opened; an earlier cell left unopened was missed.
class AdventLogboRewardData final : public LogboRewardData {
public:
    AdventLogboRewardData(const ItemMasterRepository& items, const ::loginbonus::CellInfo& cell, int currentNumber,
                          bool isHistory, bool isOpened);

    static LogboRewardStatus GetAdventLogboItemStatus(bool isOpened, int number, int currentNumber, bool isHistory);
    std::string NumberText() const override;

private:
    std::string SingleCountText() const override;
};

/// The configuration texts of a calendar, ready to show.
struct LogboConfigTextData {
    static constexpr const char* AdventLogboToggleText = "明日以降表示しない";
    static constexpr const char* CountLogboToggleText = "次から表示しない";

    LogboConfigTextData() = default;
    LogboConfigTextData(std::string_view json, LoginBonusType type);

    /// The configured label, or the kind's own when it is empty.
    static std::string GetToggleText(LoginBonusType type, const std::string& configured);

    std::optional<std::string> AttentionText;
    std::optional<std::string> OverviewText;
    std::optional<std::string> PeriodText;
    std::optional<std::string> ToggleText;
    std::optional<std::string> GreetingText;
    std::vector<std::string> CustomTexts;
    std::optional<Color> AttentionColor;
    std::optional<Color> ToggleTextColor;
};

} // namespace Verant::Pomlet
