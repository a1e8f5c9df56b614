#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/core/layer/BottomSheetLayer.h"
#include "app/myshop/history/MyShopHistoryHandler.h"
#include "app/ui/items/MyShopDefines.h"
#include "enum/item_enum.pb.h"
#include "myshop/myshop.pb.h"

#include <string>
#include <vector>

namespace Engine {
class ScrollView;
class Text;
class Toggle;
} // namespace Engine

namespace Verant::Pomlet {

class ItemCell;
class MasterHandler;
class MyShopHistoryListLayout;
class MyShopHistoryTab;
class PomletScrollRefresh;
class Q7Button;
class Q7RawImage;

/// One row of the shop's history or of the favourites to remove: the other player, and for a sale or a purchase the
/// item with its price and time, for a shop its name.
struct MyShopHistoryListLayoutData {
    std::string mycode;
    std::string homName;
    std::string homThumbUrl;
    std::string itemId;
    int type = 0;
    ::item_enum::ItemCategory category = ::item_enum::item_category_none;
    ::item_enum::ItemRarity rarity = ::item_enum::ITEM_RARITY_NONE;
    ::item_enum::ItemAttribute attribute = ::item_enum::ITEM_ATTRIBUTE_NONE;
    std::string shopName;
    bool isClosed = false;
    int price = 0;
    std::int64_t transactionTime = 0;
    /// Over the whole list, from 0.
    int index = 0;
    bool isDelete = false;
};

using MyShopHistoryRows = std::vector<MyShopHistoryListLayoutData>;

/// Rows from the server's replies. A sale or purchase of an item that the masters do not know is left out.
MyShopHistoryRows SalesRows(const ::myshop::ItemSalesLogReply& reply, const MasterHandler& master);
MyShopHistoryRows ShopRows(const google::protobuf::RepeatedPtrField<::myshop::ShopInfo>& shops, int firstIndex = 0);

/// A row of the history's lists, drawn for its kind.
class MyShopHistoryRow final : public UiComponent {
public:
    struct Actions {
        Callback<void(const std::string&)> onProfile;
        Callback<void(const std::string&)> onItemThumb;
        Callback<void(const std::string&)> onVisit;
        Callback<void(const std::string&, bool)> onMark;
    };

    void Show(const MyShopHistoryListLayoutData& data, MyShopHistoryHandler::DataType type, bool canVisit, bool editing,
              Actions actions);

    void Describe(Fields& fields) override;

private:
    Ref<Q7RawImage> thumbnail1;
    Ref<Text> nickname;
    Ref<Q7Button> profileButton;
    Ref<Node> itemParent;
    Ref<ItemCell> itemCell;
    Ref<Text> shopName;
    Ref<Text> price;
    Ref<Text> time;
    Ref<Q7Button> visitButton;
    Ref<Q7Button> checkButton;
    Ref<Node> checkImg;
    Ref<Node> lineTop;
    MyShopHistoryListLayoutData shown;
    Actions actions;
};

/// The shop's history: a tab each for the sales, the purchases, the favourite shops and the shops visited, the day's
/// takings over the sales, the count and order of the favourites over them; the next page comes as the list is
/// scrolled to its end.
class MyShopHistoryLayer final : public AbstractSubLayer {
public:
    using DataType = MyShopHistoryHandler::DataType;
    struct Actions {
        Callback<void(DataType)> onChangeTab;
        Callback<> onTapFavoriteEditButton;
        Callback<> onTapFilterButton;
        Callback<void(const std::string&)> onProfileButton;
        Callback<void(const std::string&)> onItemThumb;
        Callback<void(const std::string&)> onVisit;
        Callback<> onMore;
        Callback<> onClose;
        Callback<MyShopDefines::ShopState()> getShopState;
    };

    /// Selects the sales, which the tab action hears at once.
    void Setup(Actions actions);
    void UpdateSellInfo(const ::myshop::ItemSalesLogReply& reply);
    void UpdateFavoriteInfo(const ::myshop::GetFavoriteShopListReply& reply,
                            ::myshop_enum::FavoriteShopOrderType order);
    void ShowHeader(DataType type);
    void Clear();
    /// Adds a page's rows; `more` tells whether another page follows.
    void AddRows(const MyShopHistoryRows& rows, bool more);
    DataType CurrentSubTab() const { return currentSubTab; }
    const MyShopHistoryListLayout& List() const { return *shopList; }

    /// The text key of an order's name.
    static const char* GetSortName(::myshop_enum::FavoriteShopOrderType order);

    void Describe(Fields& fields) override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }

protected:
    void OnCreate() override;
    Task<> OnOpen() override;
    void OnBack(BackReason reason) override;

private:
    void Select(DataType type);
    bool CanVisit() const;

    Ref<Node> bg;
    Ref<Q7Button> closeButton;
    Ref<MyShopHistoryTab> headerTabs;
    Ref<Node> sellHeader;
    Ref<Text> totalPriceText;
    Ref<Text> remainNumText;
    Ref<Node> favoriteHeader;
    Ref<Text> favoriteCounteText;
    Ref<Text> sortName;
    Ref<Node> ascIcon;
    Ref<Node> descIcon;
    Ref<Q7Button> sortButton;
    Ref<Q7Button> favoriteEditButton;
    Ref<MyShopHistoryListLayout> shopList;
    Ref<PomletScrollRefresh> scrollRefresh;
    Ref<Text> nodata;

    Actions actions;
    DataType currentSubTab = DataType::Sell;
};

/// Chooses the favourites' order.
class MyShopFavoriteSortLayer final : public AbstractSubLayer {
public:
    void Setup(::myshop_enum::FavoriteShopOrderType currentOrderType,
               Callback<void(::myshop_enum::FavoriteShopOrderType)> onSelect);

    void Describe(Fields& fields) override;
    bool UseCurtain() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }

protected:
    Task<> OnOpen() override;

private:
    std::vector<std::pair<Ref<Toggle>, ::myshop_enum::FavoriteShopOrderType>> Toggles() const;

    Ref<Q7Button> closeButton;
    Ref<Q7Button> okButton;
    Ref<Toggle> addTimeDescToggle;
    Ref<Toggle> addTimeAscToggle;
    Ref<Toggle> loginDescToggle;
    Ref<Toggle> loginAscToggle;
    Ref<Toggle> nameAscToggle;
    Ref<Toggle> nameDescToggle;
    ::myshop_enum::FavoriteShopOrderType selectedOrderType = ::myshop_enum::ADD_TIME_DESC;
    Callback<void(::myshop_enum::FavoriteShopOrderType)> onSelect;
};

/// Marks favourite shops for removal; the save button works once one is marked.
class MyShopFavoriteEditLayer final : public BottomSheetLayer {
public:
    void Initialize(Callback<void(const std::string&, bool)> registerShopDelete,
                    Callback<void(const std::string&)> onProfileButton, Callback<> onSave, Callback<> onMore);
    void Setup(const ::myshop::GetFavoriteShopListReply& reply);
    void UpdateAdditionalList(const ::myshop::GetFavoriteShopListReply& reply);
    void ActivateSaveButton(bool activate);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;

private:
    void ShowRows(const MyShopHistoryRows& added, bool more);

    Ref<Node> bg;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> saveButton;
    Ref<Node> disableButton;
    Ref<MyShopHistoryListLayout> listLayout;
    Ref<PomletScrollRefresh> scrollRefresh;
    Ref<Text> nodata;
    Callback<void(const std::string&, bool)> registerShopDelete;
    Callback<void(const std::string&)> onProfileButton;
    Callback<> onSave;
    Callback<> onMore;
};

} // namespace Verant::Pomlet
