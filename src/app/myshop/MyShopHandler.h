#pragma once

#include "app/core/AbstractHandler.h"
#include "app/core/scene/VisitType.h"
#include "app/myshop/MyShopParameterModel.h"
#include "app/ui/items/MyShopDefines.h"
#include "app/ui/items/MyShopItemDetailViewParam.h"
#include "engine/core/Math.h"
#include "engine/core/Subscription.h"
#include "engine/reactive/ReactiveProperty.h"
#include "myshop/myshop.pb.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bbs {
class BbsItemInfo;
}

namespace Verant::Pomlet {

class FriendHandler;
class GlobalHeader;
class InventoryHandler;
class ISoundHandler;
class ItemDetailLayer;
class MyShopEditLayer;
class MyShopHistoryHandler;
class MyShopEditMessageLayer;
class MyShopEditSoldItemLayer;
class MyShopItemConfirmLayer;
class MyShopLayer;
class MyShopVisitMenuLayer;
class PopupLayer;
class PotCameraHandler;
class ProfileHandler;
class VisitHandler;

/// The players' shop event on the client: the player's own shop over the home island, where items are listed, priced,
/// edited, withdrawn and their takings collected, and another player's shop over that player's island, where items
/// are bought. Each island scene makes one for its whole life, the home island the own-shop kind and a visited island
/// the visiting kind:
///
///     myShop = Make<MyShopHandler>(AppHandlers(), MyShopHandler::OwnShop{...});
///     myShop->SetDefaultValuesForZoom(avatarPosition);
///     myShop->TryOpenMyShopLayer(true).Forget();
///
/// Every server operation first checks that the event still runs; a change is followed by a reload of the shop, and
/// the screens show what the reload brought, never the change's own reply.
class MyShopHandler final : public AbstractHandler {
public:
    /// The camera's size while a shop screen is open.
    static constexpr float ZoomedOrthographicSize = 15.0f;
    /// How far above the avatar the camera looks while a shop screen is open.
    static constexpr float CameraHeightOffset = 3.4f;
    /// How long a visited shop ignores taps after it opened, so that the tap that opened it buys nothing.
    static constexpr int FirstTapBlockDurationMS = 1800;

    using OpenBbs = Callback<void(const std::string& threadId, std::vector<::bbs::BbsItemInfo> items)>;

    /// What the home island lends the player's own shop.
    struct OwnShop {
        Weak<PotCameraHandler> camera;
        Weak<VisitHandler> visit;
        /// Shows (true) or hides (false) the island's own interface.
        Callback<void(bool)> hideUi;
        OpenBbs openBbs;
        Callback<> openGpShop;
        Ref<InventoryHandler> inventory;
        ISoundHandler* sound = nullptr;
        Weak<FriendHandler> friends;
        Weak<ProfileHandler> profiles;
    };

    /// What a visited island lends the shop of its owner.
    struct VisitedShop {
        Weak<PotCameraHandler> camera;
        Weak<VisitHandler> visit;
        Callback<> openGpShop;
        Callback<void(bool)> hideUi;
        std::string ownerMycode;
        Weak<FriendHandler> friends;
        Weak<ProfileHandler> profiles;
        ISoundHandler* sound = nullptr;
    };

    MyShopHandler(IAppHandlers& handlers, OwnShop own);
    MyShopHandler(IAppHandlers& handlers, VisitedShop visited);
    ~MyShopHandler() override;

    // The island scenes' ways in

    /// Remembers where the camera stands now and where the avatar is, to which a shop screen moves the camera.
    void SetDefaultValuesForZoom(Vec3 homPos);
    /// Loads the player's own shop and opens it, when the avatar's level allows and the event has not ended.
    Task<> TryOpenMyShopLayer(bool animation);
    /// Tells why the shop cannot be used: maintenance, or the level it opens at.
    Task<> MyShopDisableMessagePopupLayer(int unlockLevel);
    /// From the visited island's header: the owner's shop, when the avatar's level allows.
    Task<> TryOpenOtherMyShopLayer(std::string mycode, bool isAnimation, Pot::VisitType visitType,
                                   std::string homThumbUrl, std::string pomThumbUrl);
    /// On arrival by a shop visit, with the shop that came with the island (or none, to load it).
    Task<> OpenOtherMyShopLayer(std::string mycode, bool isAnimation, Pot::VisitType visitType,
                                Ref<const ::myshop::MyShopInfoReply> shop, std::string homThumbUrl,
                                std::string pomThumbUrl);
    /// Removes every screen of the shop.
    Task<> Unload();

    /// True while a shop screen is open; the island ignores taps on its objects meanwhile.
    const ReactiveProperty<bool>& IsMyShop() const { return isMyShop; }
    Ref<const ::myshop::MyShopInfoReply> ShopInfo() const { return myShopInfo; }

    // The shop's figures, worked out afresh from the shop as last loaded

    MyShopDefines::ShopState GetShopState() const;
    MyShopDefines::SellState GetSellState() const;
    /// What the seller gets for a price after the shop's fee: the fee is the whole part of its share.
    int CalculateProfit(int price) const;
    static int CalculateProfit(int price, int percentFee);
    bool IsRemoveMode() const { return shopMode == MyShopDefines::ShopMode::Remove; }
    /// Whether an item of the player's may be listed now.
    MyShopDefines::SellableStatus GetSellableStatus(const std::string& itemId) const;
    /// How many copies of the item the avatar wears, the creatures wear and the island shows.
    int GetWearingCount(const std::string& itemId) const;
    MyShopDisplayItems GetDisplayItems(const MyShopProducts& products, bool updatePrice, int price) const;
    /// The listings the player may still make today.
    static int RemainingListings(const ::myshop::MyShopInfoReply& shop);
    static MyShopDefines::ShopState StateAt(const ::myshop::MyShopInfoReply& shop, std::int64_t now);
    static MyShopDefines::SellState SellStateOf(const ::myshop::MyShopInfoReply& shop);

private:
    /// After the server refused an act in another's shop, such as a purchase or a favourite: leaves a shop that is no
    /// longer there to the visitor, or shows what it holds now.
    Task<> FollowRefusal();
    /// Leaves another's shop that the server no longer shows the visitor, and the visit with it, for home.
    Task<> LeaveGoneShop();
    // Opening and closing (MyShopHandler.cpp)
    Task<Ref<const ::myshop::MyShopInfoReply>> LoadMyShopInfoAsync(std::string mycode);
    Task<> OpenMyShopLayer(bool isAnimation);
    bool CheckHomLevel();
    Task<> HomLevelNotEnoughPopup(int unlockLevel);
    void CloseMyShopLayer();
    /// The shop screen over the island, with the camera in and the island's interface away; none when one is open.
    Task<Ref<MyShopLayer>> OpenShopScreen();
    void ZoomIn();
    void PlayOpenAnimation(bool isAnimation);
    void PlayCloseAnimation();
    Task<> ShowContentHeader(bool show);
    Task<> ShowGlobalHeader(bool show);
    Task<> TapBlockForAWhile(int milliseconds);
    MyShopParameterModel SetupMyShopParameter();
    void OpenBbsThread();
    Task<> OpenHelpPage();
    void OpenShopHistory();

    // State, timers, reloads and guards (MyShopHandler.State.cpp)
    void SwitchShopState();
    void SetMyShopStateTimer();
    void SetReloadTimer();
    void OnReloadButton();
    Task<> ReleaseReloadBlock();
    Task<> ShowPeriodOverPopup();
    Task<> ReloadAll();
    Task<bool> CheckEventPeriod(bool itemReturnLimit);
    Task<> LeaveAfterEventOver(Weak<PopupLayer> popup);
    Task<bool> CheckGp(int price);
    void DeleteLayers(bool closeHistory);
    void UpdateNoticeIfNeeded();
    Task<> ShowNotice(std::string body, Callback<> onOk = {});

    // Listing (MyShopHandler.Selling.cpp)
    void SellItem();
    Task<> SellItemFlow();
    Task<> ShowSellWarnPopup();
    Task<Ref<const ::myshop::GetUnsellableItemsReply>> GetUnSellableIdListAsync();
    bool IsFirstItemConfirmationPopup();
    std::string GetNgIdMessage(MyShopDefines::SellableStatus status) const;
    Task<> ShowNgIdPopup(MyShopDefines::SellableStatus status);
    void OnSelectInventoryItem(const std::string& itemId, Callback<> closeInventory, Callback<> updateInventoryList);
    Task<Ref<const ::myshop::PriceInfoReply>> GetProductPriceInfoAsync(std::string itemId);
    void ApplyPriceInput(int price, MyShopDefines::ItemDetailViewType viewType);
    Task<> OnConfirmSell(::myshop::ProductInfo product, Callback<> closeInventory);
    static std::vector<::myshop::UpsertProductInfo> ConvertToUpsertProductInfo(const MyShopProducts& products,
                                                                               bool update);
    Task<> SellItemAsync(std::vector<::myshop::UpsertProductInfo> products, int price, Callback<> closeInventory);

    // Visiting and buying (MyShopHandler.Visiting.cpp)
    Task<> CheckOtherShopSoldOut();
    Task<> OpenVisitMenuLayer();
    Task<> ShopVisit(Pot::VisitType visitType);
    void OnNotFind();
    Task<> ShopVisitViaHistory(std::string mycode);
    void ReturnMyShopHome();
    void OpenFriendList();
    Task<> OnSelectItem(::myshop::ProductInfo product, MyShopDefines::ItemDetailViewType viewType,
                        Callback<> closeInventory, Callback<> updateInventoryList);
    Task<> OnBuy(::myshop::ProductInfo product);
    Task<> BuyItemAsync(::myshop::ProductInfo product, int price);
    Task<bool> OnFavoriteShopAsync(bool favorite, std::string mycode);
    Task<> TranslateWelcomeMessage(std::string text);
    Task<> TranslateThanksMessage(std::string text);
    OthersMyShopParameterModel SetupOthersMyShopParameter(std::string homThumbUrl, std::string pomThumbUrl,
                                                          Pot::VisitType visitType);

    // Takings, coins and closing (MyShopHandler.Takings.cpp)
    Task<> CheckMySoldItem(Ref<const ::myshop::MyShopInfoReply> shop);
    /// The receipt of the sales not yet shown, then their coins; `onFinish` runs as the first coin lands.
    Task<> PlaySoldAnimation(std::vector<::myshop::ProductInfo> sold, Callback<> onFinish);
    Task<> PlayGetCoinAnimation(std::vector<int> indexes, int total, Callback<> onFinish);
    void CompleteCoinAnimation(int total);
    void OnTapCloseShopButton();
    Task<> CloseShopFlow();
    /// Ends the shop on the server: unsold items go back to the gift box. Absent when the call failed.
    Task<Ref<const ::myshop::ClearUpShopReply>> CloseShopAsync();
    /// Closes the shop, showing first the receipt and coins of sales not yet seen.
    Task<> ClearUpShopFlow();
    Task<> CloseMyShop(bool existReturnProduct);

    // Editing, repricing and withdrawing (MyShopHandler.Editing.cpp)
    Task<> OpenMyShopEditLayer();
    Task<> OpenMyShopEditMessageLayer();
    Task<> OpenEditBackWarnPopup();
    Task<> UpdateShopMessagesAsync(std::string name, std::string welcome, std::string thanks);
    Task<> OpenMyShopEditSoldOutLayer();
    void HomeToRemoveMode(bool remove);
    Task<> RemoveAnItem(::myshop::ProductInfo product);
    Task<> RemoveAllItem();
    Task<> RemoveAllSoldItem();
    Task<> RemoveProductsAsync(std::vector<::myshop::UpsertProductInfo> targets, bool soldOutOnly);
    void UpsertItemAfterRemove(const std::vector<::myshop::UpsertProductInfo>& targets,
                               const std::vector<::myshop::RemoveResult>& results);
    Task<> OnConfirmChangePrice(::myshop::ProductInfo product);
    Task<> UpdatePriceAsync(std::vector<::myshop::UpsertProductInfo> entries, int price);
    void OnBackToEdit(Callback<> backToEdit);
    void QuitSellingConfirmation();
    Task<> AskBeforeLeaving(std::string body, Callback<> onYes);
    Task<bool> MoveItemToTopAsync(std::string itemId, int productIdx, bool moved);
    Task<> MoveToTopBlock();

    bool other = false;
    std::string otherMyCode;
    Weak<PotCameraHandler> cameraHandler;
    Weak<VisitHandler> visitHandler;
    Ref<InventoryHandler> inventoryHandler;
    ISoundHandler* soundHandler = nullptr;
    Weak<FriendHandler> friendHandler;
    Weak<ProfileHandler> profileHandler;
    /// The own shop's history.
    Ref<MyShopHistoryHandler> myShopHistoryHandler;
    Callback<void(bool)> hideUi;
    OpenBbs openBbs;
    Callback<> openGpShop;

    Weak<MyShopLayer> myShopLayer;
    Weak<MyShopItemConfirmLayer> itemConfirmLayer;
    Weak<MyShopVisitMenuLayer> myShopVisitMenuLayer;
    Weak<MyShopEditLayer> myShopEditLayer;
    Weak<MyShopEditMessageLayer> myShopEditMessageLayer;
    Weak<MyShopEditSoldItemLayer> myShopEditSoldItemLayer;
    Weak<ItemDetailLayer> itemDetailLayer;
    Weak<GlobalHeader> contentHeader;

    Ref<const ::myshop::MyShopInfoReply> myShopInfo;
    /// Whether the server itself refused the last reading of a shop, in its own words.
    bool shopInfoRefused = false;
    Ref<const ::myshop::GetUnsellableItemsReply> myShopNgIdInfo;
    int confirmedPrice = -1;
    int currentPrice = 0;
    Vec3 cameraDefaultPos;
    float cameraDefaultOrthSize = 0;
    Vec3 initialHomPos;
    MyShopDefines::ShopMode shopMode = MyShopDefines::ShopMode::Home;
    /// The first coin of the last flight has landed.
    bool finishAnim = false;
    bool isReloadButtonBlock = false;
    bool isFriendListBlock = false;
    bool isMoveToTopBlock = false;
    ReactiveProperty<bool> isMyShop{false};
    /// The state timer and the daily reload of the open own shop screen.
    SubscriptionGroup disposables;
};

} // namespace Verant::Pomlet
