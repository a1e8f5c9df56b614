#pragma once

#include "app/core/AbstractHandler.h"
#include "app/network/GrpcClientException.h"
#include "app/shopmodel/GachaModel.h"
#include "app/shopmodel/PomletShopReleaseData.h"
#include "engine/core/Color.h"
#include "engine/core/DateTime.h"
#include "engine/core/Math.h"

#include <optional>
#include <string>
#include <vector>

namespace billing_enum {
enum CurrencyType : int;
}
namespace shop {
class ReturnAction;
class ShopData;
class ShopPickupData;
class StampGachaData;
} // namespace shop

namespace Verant::Pomlet {

/// One entry of the shop: a sale with its link, currency, prices, discount and dates.
struct PomletShopData {
    explicit PomletShopData(const ::shop::ShopData& entry);

    std::string Title;
    std::string ImageUrl;
    /// An in-app link, such as "/gacha?theme_id=5".
    std::string Link;
    ::billing_enum::CurrencyType CurrencyType{};
    DateTime StartDate = DateTime::Earliest();
    DateTime EndDate = DateTime::Earliest();
    DateTime RevivalEndDate = DateTime::Earliest();
    int OriginPrice = 0;
    int Price = 0;
    int FirstDiscountRate = 0;
    std::string DiscountLabel;
    bool EnableTutorial = false;
    bool HasFreebie = false;
    bool Prioritized = false;
    ::gacha_enum::GachaType CategoryList{};
};

/// A pickup banner of the shop's news: an item shown off, with its mark and the link to its sale.
struct PomletShopPickupData {
    explicit PomletShopPickupData(const ::shop::ShopPickupData& pickup);

    std::string ItemId;
    std::string MarkText;
    /// Transparent black when the server sends none.
    Color MarkColor = Color::Clear();
    std::string ImageUrl;
    std::string Title;
    std::string Text;
    std::string ButtonText;
    std::string Link;
};

/// A gacha with a guaranteed pick, and how far the player has come towards it.
struct StampGachaData {
    explicit StampGachaData(const ::shop::StampGachaData& event);

    int ThemeId = 0;
    int GachaId = 0;
    bool ChatEventFlag = false;
    int EventUsedCount = 0;
    std::string LastPickItemId;
    DateTime LastPickTime = DateTime::Earliest();
};

/// A stage place of the avatar's preview: where it stands at the normal zoom and at full zoom.
struct Position {
    Vec3 position{};
    Vec3 zoomPosition{};
    float scale = 1;
    /// How long the move into this place takes, in seconds.
    float time = 0;
    /// 0 faces right and down, 1 left and down.
    int direction = 0;

    /// Between the two places: the normal one up to zoom 0.5, the full one from zoom 1.
    Vec3 GetPosition(float zoom) const;
};

/// The shop's front list, loaded with one call: its entries, pickups, news, the gachas with guaranteed picks and the
/// player's interrupted draw; and the revival list of a ticket, the opening of a revival and the list of every theme.
/// The list is loaded again once a clock minute has passed, or after `ResetLastUpdateMinute`.
class PomletShopModel final : public AbstractHandler {
public:
    using MaintenanceCheck = Callback<void(const GrpcClientException&)>;

    PomletShopModel(IAppHandlers& appHandlers, bool isTutorial, MaintenanceCheck checkMaintenance);
    ~PomletShopModel() override;

    /// Loads the shop list unless one was loaded in this minute. A failure keeps every list as the last answer made
    /// it, and the next load asks again.
    Task<> LoadShopListAsync();
    void ResetLastUpdateMinute() { lastUpdateMinute = -1; }

    /// The gachas' list, which holds the themes drawn for GP and for dd alike; the shops' categories are refused.
    bool IsValidTheme(Shop::MainCategory category) const;
    const std::optional<std::vector<PomletShopData>>& GetShopData(Shop::MainCategory category) const;
    const std::vector<PomletShopPickupData>& GetShopPickupData(Shop::MainCategory category) const;
    /// The prioritised news first, each group in the server's order.
    const std::vector<PomletShopReleaseData>& GetShopReleaseData(Shop::MainCategory category) const;
    const std::vector<StampGachaData>& GetStampGachaData() const { return stampGachaDataList; }
    const std::optional<std::vector<PomletShopReleaseData>>& GetRevivalGachaReleaseData() const
    {
        return revivalGachaDataList;
    }

    /// The themes that the revival ticket can bring back; none after an error or when there are none.
    Task<std::optional<std::vector<PomletShopReleaseData>>> GetRevivalGachaList(std::string giftKey);
    /// Every theme, ended ones too, in the server's order; none after an error.
    Task<std::optional<std::vector<PomletShopReleaseData>>> GetThemeInfoList();
    /// Whether the server brought the theme back for the ticket.
    Task<bool> OpenRevivalGacha(std::string giftKey, int gachaThemeId);

    /// A theme's detail, as the tutorial sees it while it runs; theme 0 reloads the current one.
    Task<> LoadDetailAsync(int themeId);
    /// Plain draws that add their items at once and keep nothing of the reply. None when nothing was drawn.
    Task<std::optional<DrawResult>> LotteryAsync(Ref<const ::gacha::DetailInfo> info,
                                                 ::billing_enum::CurrencyType category, ::gacha_enum::TurnType turn);
    Task<std::optional<DrawResult>> LotteryByTicketAsync(Ref<const ::gacha::DetailInfo> info,
                                                         ::item_enum::ItemRarity ticketType);
    /// Adds the rewards' items; both halves of a new pair show as new.
    DrawResult UpsertGachaItems(::gacha_enum::GachaType type, const std::vector<::gacha::GachaReward>& rewards);
    int CurrentThemeId() const;
    const Ref<const ::gacha::ThemeDetailReply>& CurrentDetail() const;

    int StampGachaUsedTotalCount() const { return stampGachaUsedTotalCount; }
    /// The draw the player never saw, to show again; null when there is none.
    const ::shop::ReturnAction* ReturnAction() const;
    void ClearReturnAction();
    float ThemeScrollPosition() const { return themeScrollPosition; }
    void SetThemeScrollPosition(float position) { themeScrollPosition = position; }
    bool IsTutorial() const { return isTutorial; }

private:
    void RequireGachaCategory(Shop::MainCategory category) const;

    bool isTutorial;
    MaintenanceCheck checkMaintenance;
    Ref<GachaThemeCalls> calls;
    /// Whole minutes since 1970 of the last request; -1 forces the next.
    std::int64_t lastUpdateMinute = 0;
    std::optional<std::vector<PomletShopData>> pomletShopDataList;
    std::vector<PomletShopPickupData> pomletShopPickupDataList;
    std::vector<PomletShopReleaseData> pomletShopReleaseDataList;
    std::vector<StampGachaData> stampGachaDataList;
    std::optional<std::vector<PomletShopReleaseData>> revivalGachaDataList;
    int stampGachaUsedTotalCount = 0;
    Ref<const ::shop::ReturnAction> returnAction;
    float themeScrollPosition = 0;
};

} // namespace Verant::Pomlet
