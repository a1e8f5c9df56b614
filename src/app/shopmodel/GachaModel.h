#pragma once

#include "app/core/AbstractHandler.h"
#include "app/model/items/UserItemData.h"
#include "app/network/GrpcClientException.h"

#include <optional>
#include <string>
#include <vector>

namespace billing_enum {
enum CurrencyType : int;
}
namespace gacha {
class DetailInfo;
class GachaReward;
class LotItem;
class PoolDetailInfo;
class TenjouCountInfo;
class ThemeDetailReply;
class ThemeInfo;
class TurnCoinReply;
class TurnTicketReply;
} // namespace gacha
namespace gacha_enum {
enum TurnType : int;
}
namespace item_enum {
enum ItemRarity : int;
}

namespace Verant::Pomlet {

class GachaThemeCalls;

namespace Shop {
/// What the shop shows: the GP gachas, the dd gachas, the dd shop or the shop of goods.
enum class MainCategory { DuroGacha = 0, VozovoGacha = 1, VozovoShop = 2, Shop = 3 };
} // namespace Shop

/// What a draw brought: for each reward of the reply, in order, the records of its items.
using DrawResult = std::vector<std::vector<UserItemData>>;

/// The draws of the shop, and what the shop scene needs to know of the current theme and the last draw. A drawn item
/// goes into the user model as it is drawn, unless the server holds the result for the player to confirm or draw
/// again (a pooled draw): then its records are shown and its rewards kept until `TurnDefinitionAsync`.
class GachaModel final : public AbstractHandler {
public:
    using MaintenanceCheck = Callback<void(const GrpcClientException&)>;

    GachaModel(IAppHandlers& appHandlers, bool isTutorial, MaintenanceCheck checkMaintenance);
    ~GachaModel() override;

    /// Loads a theme's detail; theme 0 reloads the current theme, and does nothing without one. A failure empties the
    /// current theme.
    Task<> LoadDetailAsync(int themeId, bool isRevival);

    /// Draws with coins: GP by the tutorial's free draw in the tutorial, dd always by an ordinary draw. A held result
    /// is confirmed first, and while it cannot be nothing is drawn. None when nothing was drawn.
    Task<std::optional<DrawResult>> LotteryAsync(Ref<const ::gacha::DetailInfo> detail,
                                                 ::billing_enum::CurrencyType currency, ::gacha_enum::TurnType turn);
    Task<std::optional<DrawResult>> LotteryByTicketAsync(Ref<const ::gacha::DetailInfo> detail,
                                                         ::item_enum::ItemRarity rarity);
    /// Draws the held result again with a retry ticket; the new result goes into the user model.
    Task<std::optional<DrawResult>> RetryCoinAsync();
    Task<std::optional<DrawResult>> RetryTicketAsync();
    /// Confirms the held result and adds its rewards; an empty result when none is held.
    Task<std::optional<DrawResult>> TurnDefinitionAsync();
    /// Shows again a draw that the server finished before the player saw it, held as the reply was.
    Task<std::optional<DrawResult>> ReplayGacha(Ref<const ::gacha::TurnCoinReply> kept);
    Task<std::optional<DrawResult>> ReplayGachaTicket(Ref<const ::gacha::TurnTicketReply> kept);
    /// Whether the lot ticket of a draw is one the game knows; otherwise the player is told of an error.
    Task<bool> CheckLotItem(::gacha::LotItem lotItem);

    /// Every theme, ended ones too, with the player's last draws; none after an error.
    Task<std::optional<std::vector<::gacha::ThemeInfo>>> LoadThemeInfoList();
    /// How near each gacha is to its guaranteed pick; none after an error.
    Task<std::optional<std::vector<::gacha::TenjouCountInfo>>> LoadTenjouCountInfo();

    /// Adds the rewards' items to the user model, in order, and gives their records.
    DrawResult UpsertGachaItems(const std::vector<::gacha::GachaReward>& rewards);
    /// The records of held rewards, the user model unchanged: an item never owned is new only at its first reward.
    DrawResult PoolItems(const std::vector<::gacha::GachaReward>& rewards);

    /// The gacha model holds no theme lists of its own: false and none for the gacha categories.
    bool IsValidTheme(Shop::MainCategory category) const;
    std::optional<std::vector<::gacha::ThemeInfo>> GetThemes(Shop::MainCategory category) const;

    int CurrentThemeId() const;
    /// Empty when no theme is loaded.
    const Ref<const ::gacha::ThemeDetailReply>& CurrentDetail() const;
    /// The pool state of the last reply; null before the first.
    ::gacha::PoolDetailInfo* PoolDetailInfo() const;
    /// Whether a result waits to be confirmed.
    bool IsPooled() const;
    /// The first lot ticket of the last draw; null when it brought none.
    const ::gacha::LotItem* LotItem() const;
    bool ChatEventFlag() const { return chatEventFlag; }
    int EventUsedCount() const { return eventUsedCount; }
    const std::string& LastPickItemId() const { return lastPickItemId; }
    int StampGachaUsedTotalCount() const { return stampGachaUsedTotalCount; }
    float ThemeScrollPosition() const { return themeScrollPosition; }
    void SetThemeScrollPosition(float position) { themeScrollPosition = position; }

private:
    Task<std::optional<std::vector<::gacha::GachaReward>>> LotteryByDuroAsync(::gacha::DetailInfo detail,
                                                                              ::gacha_enum::TurnType turn);
    Task<std::optional<std::vector<::gacha::GachaReward>>> LotteryByVozovoAsync(::gacha::DetailInfo detail,
                                                                                ::gacha_enum::TurnType turn);
    /// A draw with GP or with dd; only a GP draw brings the counters and lot tickets.
    Task<std::optional<std::vector<::gacha::GachaReward>>>
    LotteryByCoinAsync(::gacha::DetailInfo detail, ::billing_enum::CurrencyType currency, ::gacha_enum::TurnType turn);
    /// Confirms a held result before a new draw; false when it stays held, and the draw must wait.
    Task<bool> ConfirmHeldFirst();
    void TakePool(const ::gacha::PoolDetailInfo* pool);
    void TakeLot(const ::gacha::LotItem* first);
    void TakeCoinFields(const ::gacha::TurnCoinReply& reply);
    /// Keeps the draw's first lot ticket when the game knows it; one it does not know is dropped with an error.
    Task<> TakeCheckedLot(std::optional<::gacha::LotItem> first);
    /// A retry's rewards: held again in place of the earlier ones, or the player's now.
    DrawResult SettleRetry(std::vector<::gacha::GachaReward> rewards);
    /// Draws again through `call`, the coin or the ticket retry, and settles what it brings.
    template<typename Call>
    Task<std::optional<DrawResult>> RetryAsync(Call call);
    void ReportError(const GrpcClientException& error) const;

    MaintenanceCheck checkMaintenance;
    Ref<GachaThemeCalls> calls;
    Ref<::gacha::PoolDetailInfo> poolDetailInfo;
    std::vector<::gacha::GachaReward> poolGachaReward;
    Ref<::gacha::LotItem> lotItem;
    bool chatEventFlag = false;
    int eventUsedCount = 0;
    std::string lastPickItemId;
    int stampGachaUsedTotalCount = 0;
    float themeScrollPosition = 0;
};

} // namespace Verant::Pomlet
