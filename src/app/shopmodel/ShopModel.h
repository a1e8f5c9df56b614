#pragma once

#include "app/core/AbstractHandler.h"
#include "app/shopmodel/GachaModel.h"
#include "app/shopmodel/LotteryRatioRequester.h"
#include "app/shopmodel/PomletShopModel.h"

#include <optional>
#include <string>
#include <vector>

namespace Verant::Pomlet {

/// The stories the device has shown, so that each is shown once.
struct ShowedStories {
    std::vector<std::string> gacha;
    std::vector<std::string> luckyBag;
    std::vector<std::string> store;
    std::vector<std::string> vipMonth;
};

/// The one object through which a shop scene reaches the shop's server data: the gacha model and the shop list
/// model, the category the shop shows, the odds, the theme lists of the gacha list screens, and the stories already
/// shown on this device. A maintenance error of any of its calls runs the creator's maintenance action.
class ShopModel final : public AbstractHandler {
public:
    ShopModel(IAppHandlers& appHandlers, Shop::MainCategory category, Callback<> onMaintenanceError);

    GachaModel& Gacha() const { return *gacha; }
    PomletShopModel& PomletShop() const { return *pomletShop; }
    bool IsTutorial() const { return isTutorial; }
    Shop::MainCategory CurrentMainCategory() const { return currentMainCategory; }
    void UpdateMainCategory(Shop::MainCategory category) { currentMainCategory = category; }

    /// True the first time the device asks about a story, and false ever after.
    bool NeedShowGachaStory(int themeId);
    bool NeedShowLuckyBagStory(const std::string& luckyBagId);
    bool NeedShowStoreStory(const std::string& storeId);
    void ReloadShoedStoryData();

    float GetThemeScrpllPosition() const;
    void SetGachaThemeScrollPosition(float position);
    bool IsValidTheme() const;
    std::optional<std::vector<::gacha::ThemeInfo>> GetCurrentThemes() const;
    /// The shop list's records; a category the list does not hold is refused.
    const std::optional<std::vector<PomletShopData>>& GetShopListData() const;
    const std::vector<PomletShopPickupData>& GetShopPickupData() const;
    const std::vector<PomletShopReleaseData>& GetShopReleaseData() const;
    const std::vector<StampGachaData>& GetStampGachaData() const { return pomletShop->GetStampGachaData(); }
    const std::optional<std::vector<PomletShopReleaseData>>& GetRevivalGachaReleaseData() const
    {
        return pomletShop->GetRevivalGachaReleaseData();
    }
    /// Makes the next shop-list load go to the server.
    void ResetLastUpdateMinute() { pomletShop->ResetLastUpdateMinute(); }

    Task<std::optional<Ratio>> LoadGachaRatioAsync(int themeId);
    Task<std::optional<Ratio>> LoadLuckyBagRatioAsync(std::string shopId);
    Task<> LoadShopListAsync();
    Task<std::optional<std::vector<PomletShopReleaseData>>> GetRevivalGachaList(std::string giftKey);
    Task<bool> OpenRevivalGacha(std::string giftKey, int gachaThemeId);
    /// The themes the operators have brought back, and every theme: newest first run first, ties in the server's
    /// order. None when the list could not be loaded.
    Task<std::optional<std::vector<PomletShopReleaseData>>> GetRevivalThemeList();
    Task<std::optional<std::vector<PomletShopReleaseData>>> GetAllThemeList();

    /// Runs the maintenance action for an error whose code is "GachaMaintenance".
    void CheckMaintenance(const GrpcClientException& error) const;

private:
    bool NeedShowStory(const std::string& id, std::vector<std::string>& list);
    void RequireCategoryInRange() const;

    Callback<> onMaintenanceError;
    bool isTutorial = false;
    Shop::MainCategory currentMainCategory;
    ShowedStories showedStories;
    Ref<GachaModel> gacha;
    Ref<PomletShopModel> pomletShop;
};

} // namespace Verant::Pomlet
