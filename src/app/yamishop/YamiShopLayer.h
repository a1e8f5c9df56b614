#pragma once

#include "app/yamishop/YamiShopData.h"
#include "app/yamishop/YamiShopDiscountView.h"
#include "app/yamishop/YamiShopPage.h"
#include "framework/list/IListItem.h"

#include <functional>
#include <vector>

namespace Engine {
class Graphic;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class Q7Button;
class Q7Image;
class TextBalloon;
class YamiShopCategorySettings;
class YamiShopItemTags;
class YamiShopNewsListItem;
class YamiShopPurchaseCounter;
class YamiShopToggle;

/// The main screen's tabs, by item category.
enum class YamiShopTabType { Island = 0, Fashion = 1, PomletFashion = 2, All = 3 };

/// What the rows of the item list report.
struct YamiShopRowCallbacks {
    Callback<void(Ref<YamiShopItemData>)> onPurchaseButtonTapped;
    Callback<void(Ref<YamiShopItemData>, int)> onPurchaseCountChanged;
    Callback<void(Ref<YamiShopItemData>)> onReviewButtonTapped;
    Callback<> onYamiPomletEnterButtonTapped;
};

/// One item of the list: its name, picture, tags, price, stock, reviews, the count chooser and what the player owns.
class YamiShopListLayoutItem final : public UiComponent, public Trellis::IListItem {
public:
    using GetElement = std::function<Ref<YamiShopItemData>(int)>;

    void Describe(Fields& fields) override;
    void Setup(GetElement element, YamiShopRowCallbacks callbacks);
    bool UpdateData(int index) override;
    void ShowBalloon();

private:
    Ref<Graphic> backgroundImage;
    Ref<YamiShopCategorySettings> settings;
    Ref<Engine::Text> nameText;
    Ref<Engine::Text> descriptionText;
    Ref<Q7Button> reviewButton;
    Ref<Engine::Text> reviewEvaluation;
    Ref<YamiShopPurchaseCounter> purchaseCounter;
    Ref<Q7Button> purchaseButton;
    Ref<Q7Button> purchaseDisableButton;
    Ref<Engine::Text> purchaseButtonText;
    Ref<Q7Button> thumbnailButton;
    Ref<Q7Image> itemThumbnail;
    Ref<YamiShopItemTags> tags;
    Ref<Engine::Text> ddText;
    Ref<Engine::Text> stockText;
    Ref<Engine::Text> stockSuffixText;
    Ref<TextBalloon> textBalloon;
    Ref<Node> soldOutObject;
    YamiShopDiscountView discount;
    Ref<Node> stockObject;
    Ref<Engine::Text> lowStockText;
    Ref<Engine::Text> havingCountText;
    std::vector<Ref<Engine::Text>> priceTexts;
    Ref<Node> yamiPomletEnterObject;
    Ref<Q7Button> yamiPomletEnterButton;

    GetElement getElement;
    YamiShopRowCallbacks callbacks;
    Ref<YamiShopItemData> data;
    std::string shownThumbnail;
};

/// The recycling list of the items on sale.
class YamiShopItemListLayout final
    : public YamiShopRows<YamiShopListLayoutItem, YamiShopItemData, YamiShopRowCallbacks> {};

/// The hidden shop's main screen: news, tabs and the items on sale, or the empty shop's text when nothing is. It
/// reports every tap; the back key leaves the shop.
class YamiShopLayer final : public YamiShopPage<YamiShopItemListLayout> {
public:
    struct Callbacks {
        Callback<void(std::string)> onNewsTapped;
        YamiShopRowCallbacks rows;
        Callback<void(YamiShopTabType)> onTabChanged;
        Callback<> onHelpButtonTapped;
        Callback<> onClose;
    };
    struct ClosedCallbacks {
        Callback<> onMissingButtonTapped;
        Callback<> onHelpButtonTapped;
        Callback<> onYamiPomletEnterButtonTapped;
        Callback<> onClose;
    };

    void Describe(Fields& fields) override;
    void Setup(YamiShopTabType enabledTab, std::vector<Ref<YamiShopItemData>> items,
               const std::vector<YamiShopNewsData>& news, Callbacks callbacks);
    void SetupForClosed(const ClosedCallbacks& callbacks, const std::string& notFound);
    YamiShopTabType SelectedTabType() const { return selectedTab; }

protected:
    Task<> OnOpen() override;
    void OnBack(BackReason reason) override;
    Node& OtherShop() const override { return *yamiPomletEnterObject; }

private:
    void SelectTab(YamiShopTabType tab, bool on);

    Ref<YamiShopToggle> islandToggle;
    Ref<YamiShopToggle> fashionToggle;
    Ref<YamiShopToggle> pomletToggle;
    Ref<YamiShopToggle> allToggle;
    Ref<Node> yamiPomletEnterObject;
    Ref<Q7Button> yamiPomletEnterButton;

    Callback<void(YamiShopTabType)> onTabChanged;
    Callback<> onYamiPomletEnterButtonTapped;
    YamiShopTabType selectedTab = YamiShopTabType::All;
};

} // namespace Verant::Pomlet
