#pragma once

#include "app/care/CareListMenuBase.h"
#include "app/care/ClientFoodData.h"
#include "app/care/FoodItem.h"
#include "app/care/FoodTabType.h"

#include <vector>

namespace Engine {
class Graphic;
class Animator;
class RectTransform;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class BioRecordPomletData;
class FeedingInputController;
class FeedingLayer;
class GaugeBar;
class ILayerHandler;
class IslandFeedingController;
class PomletToggle;
class Q7Button;
class Q7Image;
struct PomletSkinSetting;

/// What opens a food list hands it: where its screens open, and the island on which food can be dropped. Both are
/// the opener's and outlive the list.
struct FoodListHandlers {
    ILayerHandler* layerHandler = nullptr;
    /// Empty where food cannot be dragged onto an island.
    Weak<IslandFeedingController> islandFeedingController;
    /// In the park the mystery foods are greyed out and nothing can be dragged.
    bool isParkScene = false;
};

/// What the two food lists share: the gauges, the cells, the flying icon, the balloons, and the feeding layer above
/// them through which a food is dragged onto the island. The list only shows and reports; its opener feeds.
class FoodListMenuBase : public CareListMenuBase {
public:
    /// The actions of a food list's buttons; any may be empty.
    struct Actions {
        FoodItem::FeedAction onFeed;
        FoodItem::DetailAction itemDetailAction;
        Callback<> onClose;
        Callback<> closeHeader;
        Callback<void(FoodTabType)> onTabChanged;
        Callback<void(FoodTabType)> onFoodShopOpen;
        Callback<> onWashButtonTapped;
        Callback<> onPottyButtonTapped;
        Callback<> onColorCheckerOpen;
        Callback<> onSizeCheckerOpen;
        Callback<> onCloseButtonTapped;
    };

    virtual void SetFeedButtonInteractable(bool interactable);
    /// Flies the food's picture up from its cell; each call flies one of its own.
    virtual void PlayFeedAnimation(const std::string& itemId);
    /// Tells that the creature is full; a balloon that still shows is left alone.
    void PlaySatiationBalloon();

    FoodTabType SelectedTabType() const { return selectedTabType; }
    void SetSelectedTabType(FoodTabType type) { selectedTabType = type; }
    /// The cells in display order, the lab food's cell not among them.
    const std::vector<Ref<FoodItem>>& FoodItems() const { return foodItemList; }

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;

    /// Keeps the actions, sets the gauges at once and makes a fresh input controller for the creature.
    void SetUpCommon(const BioRecordPomletData& data, Actions actions, FoodListHandlers handlers,
                     const PomletSkinSetting* skin);
    /// Destroys the cells and makes one for each entry.
    void RebuildCells(const FoodList& foods, Callback<> onDisable);
    /// Reuses the cells, makes more at the end if need be, and hides the rest.
    void ReuseCells(const FoodList& foods, Callback<> onDisable);
    /// Opens the layer through which food is dragged onto the island, when there is an island.
    Task<> OpenFeedingLayer();
    void InitializeCell(FoodItem& cell, const std::optional<ClientFoodData>& data);
    /// Whether a food may be dragged onto the island, which the park has no place for.
    bool IsDraggable() const;
    Ref<FoodItem> FindCell(const std::string& itemId) const;
    /// Colours the list by the season; the cells take the colours of the cell they are made from.
    void SetSkin(const PomletSkinSetting& skin) override;
    /// Colours the tabs as the season's skin colours another creature's tabs.
    static void SetTabSkin(PomletToggle& tab, const PomletSkinSetting& skin);

    Ref<FoodItem> foodItem;
    Ref<Q7Button> foodShopButton;
    Ref<Q7Button> colorCheckerButton;
    Ref<Q7Button> sizeCheckerButton;
    Ref<Q7Button> washButton;
    Ref<Q7Button> pottyButton;
    Ref<Animator> satiationBalloon;
    // The parts that the season recolours besides those of every care list.
    Ref<Graphic> colorCheckerButtonImage;
    Ref<Graphic> colorCheckerButtonIcon;
    Ref<Graphic> sizeCheckerButtonImage;
    Ref<Graphic> sizeCheckerButtonIcon;
    Ref<Graphic> foodShopButtonImage;
    Ref<Graphic> foodShopButtonIcon;
    Ref<Graphic> tabBgImage;
    Ref<Graphic> tabUnderLineImage;

    std::vector<Ref<FoodItem>> foodItemList;
    Actions actions;
    FoodListHandlers handlers;
    Ref<FeedingInputController> feedingInputController;
    Weak<FeedingLayer> feedingLayer;
    FoodTabType selectedTabType = FoodTabType::Normal;

private:
    Ref<FoodItem> MakeCell(Callback<> onDisable);
};

/// The food list of another player's creature staying on the island: besides the player's own foods, the lab's free
/// food on a tab of its own, where the list opens.
class OthersPomletFoodListMenuLayer : public FoodListMenuBase {
public:
    OthersPomletFoodListMenuLayer() { selectedTabType = FoodTabType::Labo; }

    /// `laboFood` is the lab's food with its free stock. `showDisableFoodToaster` runs for a greyed-out food.
    virtual Task<> SetUp(const BioRecordPomletData& data, const std::pair<std::string, ClientFoodData>& laboFood,
                         const FoodList& foodItemIds, Actions actions, Callback<> showDisableFoodToaster,
                         FoodListHandlers handlers, const PomletSkinSetting* skin);
    virtual void UpdateFoodList(const FoodList& foodItemIds);
    /// A lab stock goes to the lab's cell whatever the id.
    void UpdateFeedItemStock(const std::string& itemId, int stock, bool isLaboFood);
    void SetFeedButtonInteractable(bool interactable) override;
    void PlayFeedAnimation(const std::string& itemId) override;

    const std::string& LaboItemId() const { return itemId; }

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    void SetSkin(const PomletSkinSetting& skin) override;

private:
    void SelectLaboFood(bool isOn);
    void SelectOwnFood(bool isOn);

    Ref<FoodItem> item;
    Ref<PomletToggle> laboFoodTab;
    Ref<PomletToggle> ownFoodTab;
    Ref<PomletToggle> specialFoodTab;
    Ref<Node> laboContent;
    Ref<Node> ownContent;
    Ref<Text> noteText;
    Callback<> showDisabledToaster;
    std::string itemId;
};

/// The food list of one of the player's own creatures, from its bio record: a normal and a special tab, the gauges,
/// the wash and potty buttons, and a row of foods to tap or to drag onto the island.
class FoodListMenuLayer : public FoodListMenuBase {
public:
    /// Call it right after the screen is added; it then opens the feeding layer above itself.
    Task<> SetUp(const BioRecordPomletData& data, const FoodList& foodItemIds, Actions actions,
                 FoodTabType selectedTabType, FoodListHandlers handlers, const PomletSkinSetting* skin);
    /// Shows another tab's foods in the cells there are.
    void UpdateFoodList(const FoodList& foodItemIds, bool isParkScene);
    void UpdateFeedItemStock(const std::string& itemId, int stock);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    void SetSkin(const PomletSkinSetting& skin) override;

private:
    Ref<PomletToggle> normalFoodTab;
    Ref<PomletToggle> specialFoodTab;
};

} // namespace Verant::Pomlet
