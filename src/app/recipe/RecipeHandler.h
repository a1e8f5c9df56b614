#pragma once

#include "app/core/AbstractHandler.h"
#include "app/core/scene/SceneType.h"
#include "app/recipe/RecipeListLayoutData.h"
#include "app/recipe/RecipeSortDataModel.h"
#include "app/rigs/view/ThumbnailCreator.h"

#include <optional>
#include <string>
#include <vector>

namespace recipe {
class RecipeData;
class RecipeInfo;
class MaterialDetailData;
} // namespace recipe
namespace wishlist {
class ItemDetailInfo;
}

namespace Verant::Pomlet {

class GlobalHeader;
class GlobalTelopBar;
class IApplicationProvider;
class ISoundHandler;
class RecipeBalloonLayer;
class RecipeDetailLayer;
class RecipeHintLayer;
class RecipeListLayer;
class RecipeSortLayer;
class RecipeTransformationHandler;
struct ShopDetailInfo;
struct UserItemData;

/// The recipe book of the home island: the paged list of recipes with its sort and filter kept on the device, a
/// recipe's card, making a medicine from fruits and dd, handing a medicine to the transformation, and the hints on
/// where a fruit grows and where its tree is sold. The hub makes one for each visit of the island.
///
///     recipes = Make<RecipeHandler>(Provider(), openProfile);
///     recipes->Open({});
class RecipeHandler final : public AbstractHandler {
public:
    RecipeHandler(IApplicationProvider& provider, Callback<void(const std::string&)> openProfile);
    ~RecipeHandler() override;

    /// Shows the book with the stored sort and filter; `onClose` runs when the player closes it.
    void Open(Callback<> onClose);
    /// Takes away the transformation's screens and the book's.
    Task<> Unload();

    /// The medicine's name in the player's language, or none for a type that is not one of the book's medicines.
    static std::optional<std::string> GetMedicineName(int itemType);
    /// A list entry from the server's record, the masters and the player's stock and dd now.
    Ref<RecipeListLayoutData> CreateRecipeLayoutData(const ::recipe::RecipeInfo& info) const;
    /// Loads a page of the book; from offset 0 it replaces the whole list.
    Task<> UpdateList(int offset, int limit);

private:
    // The list, the sort and the card.
    Task<Ref<const ::recipe::RecipeData>> GetRecipe(int offset, int limit);
    Task<> ShowList(Ref<const ::recipe::RecipeData> reply);
    Task<> ShowHeaderAndTicker();
    void OnButtonAction(const Ref<RecipeListLayoutData>& entry, RecipeDefines::RecipeListButtonType type);
    void OnMore();
    void ReloadAll();
    Task<> OpenSortLayer();
    void OnSelectSortType(RecipeDefines::SortType sortType, int filter, ::recipe_enum::RecipeOrderType order);
    Task<> OpenDetail(Ref<RecipeListLayoutData> entry);
    Task<bool> Checked(std::string recipeId);
    void OnFavorite();
    Task<> OnCloseDetail();
    Task<> OpenHelp();
    void OnCloseList();
    void CloseHeaderAndTicker();
    bool IsRidaduveduzReleased() const;
    void RefreshList();
    /// After a dd exchange: what the new balance lets be made.
    void UpdateVerEra();

    // Making and using.
    Task<> OnMake(Ref<RecipeListLayoutData> entry, bool byBalloon);
    Task<> Make(Ref<RecipeListLayoutData> entry, bool byBalloon);
    Task<> OpenResultPopup(Ref<RecipeListLayoutData> entry, Ref<std::vector<UserItemData>> rewards);
    Task<> OpenRewardPopup(Ref<std::vector<UserItemData>> rewards);
    Task<> OpenBalloon(RecipeMaterialData material);
    Task<std::optional<::recipe::RecipeInfo>> GetSpecificRecipe(std::string recipeId);
    Task<> OnUse(Ref<RecipeListLayoutData> entry);
    Task<> OpenTransformationTargetSelectLayer(Ref<RecipeListLayoutData> entry);
    Task<> OpenNotice(std::string title, std::string message);
    void RefreshDetailStocks();

    // Hints on the materials.
    void OnSelectMaterial(const Ref<RecipeListLayoutData>& entry, const RecipeMaterialData& material);
    Task<> OpenHint(Ref<RecipeListLayoutData> entry, RecipeMaterialData material);
    Task<> OnSelectTree(std::string fruitId);
    Task<Ref<const ::recipe::MaterialDetailData>> GetMaterialDetail(std::string fruitId);
    void OnSelectUser(const HintFriendLayoutData& player);
    Task<> OnShop(::wishlist::ItemDetailInfo detail);
    Task<> OnResale(::wishlist::ItemDetailInfo detail, bool requested, Callback<void(bool)> onDone);
    Task<bool> RequestResale(::wishlist::ItemDetailInfo detail, bool requested);
    Task<> OnWish(std::string itemId, bool on, Callback<void(bool)> onResult);
    void GotoShop(const ShopDetailInfo& shop, Callback<void(const std::string&)> balloon);
    /// Loads a shop scene with the sale's scheme, or tells that this build has no such scene; nothing is stored then.
    void LoadShopScene(SceneType scene, const std::string& scheme);
    std::string HiddenShopStoreId() const;

    ISoundHandler& soundHandler;
    Callback<void(const std::string&)> openProfile;
    Callback<> onClose;
    Weak<RecipeListLayer> recipeListLayer;
    Weak<RecipeDetailLayer> recipeDetailLayer;
    Weak<RecipeHintLayer> recipeHintLayer;
    Weak<RecipeBalloonLayer> recipeBalloonLayer;
    Weak<RecipeSortLayer> recipeSortLayer;
    Weak<GlobalHeader> globalHeader;
    Weak<GlobalTelopBar> telopBar;
    std::vector<Ref<RecipeListLayoutData>> currentListDatas;
    Ref<RecipeListLayoutData> currentDetailData;
    bool currentDetailInitialFavorite = false;
    int nextOffset = 0;
    int maxOffset = 0;
    /// Counts the loads that replace the whole list; a page asked for before the latest of them is dropped.
    int fullLoads = 0;
    bool openingList = false;
    RecipeSortDataModel recipeSortDataModel;
    Ref<RecipeTransformationHandler> transformationHandler;
    /// The exchange from the header's dd tab, made at its first use.
    Ref<class VereraConvertHandler> vereraConvertHandler;
};

} // namespace Verant::Pomlet
