/*
 * Fronts the shop for one current category, passing theme questions to `gacha` and list loading to
 * `pomletShop`, both of which report errors to the same maintenance check. Calls that depend on
 * the category test it before they delegate; some answer with a neutral value and others throw. It
 * also keeps the record of stories already shown, read from local data at construction and written
 * back whenever an id is added. The theme lists are filtered and sorted here, after `pomletShop`
 * has fetched them.
 */
#include "app/shopmodel/ShopModel.h"

#include "app/core/UserPrefs.h"
#include "app/model/IUserModel.h"
#include "app/model/progress/IUserTutorialModel.h"
#include "app/shopmodel/ShopDates.h"
#include "gacha/gacha.pb.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace Verant::Pomlet {

// `NeedShowStory` writes the whole record back, so a list left out here would be lost at the next
// save. The keys must match those in `from_json`.
void to_json(nlohmann::json& json, const ShowedStories& stories)
{
    json = {{"gacha", stories.gacha},
            {"luckyBag", stories.luckyBag},
            {"store", stories.store},
            {"vipMonth", stories.vipMonth}};
}

// A missing key gives an empty list, so data saved without one of the lists still loads. A key
// that is present but does not hold an array of strings throws.
void from_json(const nlohmann::json& json, ShowedStories& stories)
{
    stories.gacha = json.value("gacha", std::vector<std::string>{});
    stories.luckyBag = json.value("luckyBag", std::vector<std::string>{});
    stories.store = json.value("store", std::vector<std::string>{});
    stories.vipMonth = json.value("vipMonth", std::vector<std::string>{});
}

namespace {

// The sort is stable, so themes with equal start dates keep the server's order. An unset date is
// the earliest date-time and therefore sorts last.
void SortNewestFirst(std::vector<PomletShopReleaseData>& themes)
{
    std::ranges::stable_sort(themes, std::greater{}, &PomletShopReleaseData::OriginStartDate);
}

} // namespace

// The tutorial state is read once, before the two models are made, because both take it in their
// constructors.
ShopModel::ShopModel(IAppHandlers& appHandlers, Shop::MainCategory category, Callback<> onMaintenanceError)
    : AbstractHandler(appHandlers),
      onMaintenanceError(std::move(onMaintenanceError)),
      isTutorial(!UserModel().Tutorial().Completed()),
      currentMainCategory(category)
{
    const GachaModel::MaintenanceCheck check(this,
                                             [this](const GrpcClientException& error) { CheckMaintenance(error); });
    gacha = Make<GachaModel>(appHandlers, isTutorial, check);
    pomletShop = Make<PomletShopModel>(appHandlers, isTutorial, check);
    ReloadShoedStoryData();
}

// The error is recognised by its exact message text, not by a status code. Other errors pass
// without effect, and an empty callback is allowed.
void ShopModel::CheckMaintenance(const GrpcClientException& error) const
{
    if (error.StatusMessage() == "GachaMaintenance" && onMaintenanceError)
        onMaintenanceError();
}

void ShopModel::ReloadShoedStoryData()
{
    showedStories = LocalData().GetFromJson<ShowedStories>(LocalSaveKey::ShowedShopStory);
}

// Asking also marks the story as shown: the first call for theme 5 stores "5" and returns true,
// and the next returns false. `list` must be one of the lists inside `showedStories`, because that
// object is what gets saved.
bool ShopModel::NeedShowStory(const std::string& id, std::vector<std::string>& list)
{
    if (std::ranges::find(list, id) != list.end())
        return false;
    list.push_back(id);
    LocalData().SetToJson(LocalSaveKey::ShowedShopStory, showedStories);
    LocalData().Save();
    return true;
}

bool ShopModel::NeedShowGachaStory(int themeId)
{
    return NeedShowStory(std::to_string(themeId), showedStories.gacha);
}

bool ShopModel::NeedShowLuckyBagStory(const std::string& luckyBagId)
{
    return NeedShowStory(luckyBagId, showedStories.luckyBag);
}

bool ShopModel::NeedShowStoreStory(const std::string& storeId)
{
    return NeedShowStory(storeId, showedStories.store);
}

// Only `DuroGacha` has a remembered position. Other categories read 0 here and their writes are
// dropped by the setter, so they cannot overwrite it.
float ShopModel::GetThemeScrpllPosition() const
{
    return currentMainCategory == Shop::MainCategory::DuroGacha ? gacha->ThemeScrollPosition() : 0;
}

void ShopModel::SetGachaThemeScrollPosition(float position)
{
    if (currentMainCategory == Shop::MainCategory::DuroGacha)
        gacha->SetThemeScrollPosition(position);
}

bool ShopModel::IsValidTheme() const
{
    if (currentMainCategory == Shop::MainCategory::DuroGacha || currentMainCategory == Shop::MainCategory::VozovoGacha)
        return gacha->IsValidTheme(currentMainCategory);
    return false;
}

// Throws for a category that is not a gacha, where `IsValidTheme` just returns false; a true
// answer from that method rules the exception out.
std::optional<std::vector<::gacha::ThemeInfo>> ShopModel::GetCurrentThemes() const
{
    if (currentMainCategory == Shop::MainCategory::DuroGacha || currentMainCategory == Shop::MainCategory::VozovoGacha)
        return gacha->GetThemes(currentMainCategory);
    throw std::invalid_argument("Only the gachas have themes.");
}

void ShopModel::RequireCategoryInRange() const
{
    // The unsigned cast checks both ends at once: -1 becomes a huge number and fails like any
    // value above `Shop`. A category numbered after `Shop` would be refused until this bound is
    // moved.
    if (static_cast<unsigned>(currentMainCategory) > static_cast<unsigned>(Shop::MainCategory::Shop))
        throw std::invalid_argument("The shop has no such category.");
}

const std::optional<std::vector<PomletShopData>>& ShopModel::GetShopListData() const
{
    RequireCategoryInRange();
    return pomletShop->GetShopData(currentMainCategory);
}

const std::vector<PomletShopPickupData>& ShopModel::GetShopPickupData() const
{
    RequireCategoryInRange();
    return pomletShop->GetShopPickupData(currentMainCategory);
}

const std::vector<PomletShopReleaseData>& ShopModel::GetShopReleaseData() const
{
    RequireCategoryInRange();
    return pomletShop->GetShopReleaseData(currentMainCategory);
}

Task<std::optional<Ratio>> ShopModel::LoadGachaRatioAsync(int themeId)
{
    // The temporary requester lives until the whole `co_await` expression ends, so it is held
    // while the answer is pending. Splitting this into two statements would need a variable to
    // hold it.
    co_return co_await Make<LotteryRatioRequester>(AppHandlers())->LoadGachaRatioAsync(themeId);
}

Task<std::optional<Ratio>> ShopModel::LoadLuckyBagRatioAsync(std::string shopId)
{
    co_return co_await Make<LotteryRatioRequester>(AppHandlers())->LoadLuckyBagRatioAsync(shopId);
}

Task<> ShopModel::LoadShopListAsync()
{
    RequireCategoryInRange();
    co_await pomletShop->LoadShopListAsync();
}

// `giftKey` is taken by value so that the coroutine owns its copy while suspended; a reference
// could outlive the caller's string.
Task<std::optional<std::vector<PomletShopReleaseData>>> ShopModel::GetRevivalGachaList(std::string giftKey)
{
    co_return co_await pomletShop->GetRevivalGachaList(giftKey);
}

Task<bool> ShopModel::OpenRevivalGacha(std::string giftKey, int gachaThemeId)
{
    co_return co_await pomletShop->OpenRevivalGacha(giftKey, gachaThemeId);
}

Task<std::optional<std::vector<PomletShopReleaseData>>> ShopModel::GetRevivalThemeList()
{
    auto themes = co_await pomletShop->GetThemeInfoList();
    if (!themes)
        co_return std::nullopt;
    // Only an unset date removes a theme; an operation revival that has already ended stays in.
    // When nothing remains the result is an empty list, distinct from the `nullopt` of a failed
    // load.
    std::erase_if(*themes, [](const auto& theme) { return !IsShopDateSet(theme.OperationRevivalEndDate); });
    SortNewestFirst(*themes);
    co_return themes;
}

Task<std::optional<std::vector<PomletShopReleaseData>>> ShopModel::GetAllThemeList()
{
    auto themes = co_await pomletShop->GetThemeInfoList();
    // A failed load has no list to sort, and its `nullopt` goes on to the caller unchanged.
    if (themes)
        SortNewestFirst(*themes);
    co_return themes;
}

} // namespace Verant::Pomlet
