#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/myshop/MyShopParameterModel.h"
#include "app/ui/items/ItemCell.h"
#include "app/ui/widgets/OffSwitch.h"
#include "engine/core/Subscription.h"

#include <optional>
#include <utility>
#include <vector>

namespace Engine {
class Animator;
class RectTransform;
class ScrollView;
class Text;
class Texture;
} // namespace Engine

namespace Verant::Pomlet {

class ISoundHandler;
class Q7Button;
class Q7RawImage;
class ToggledGraphic;
class TrailEffector;
class TranslationButton;

/// The shop's top bar: its name and welcome message, and in another player's shop the owner's pictures, the
/// favourite mark, the profile and the translation of the message.
class MyShopTopLayer final : public UiComponent {
public:
    void SetupOwnMyShop(const MyShopParameterModel& model);
    void SetupOtherMyShop(const OthersMyShopParameterModel& model);
    /// Shows the translation, or the message as the owner wrote it.
    void SetMyShopMessageTranslateText(bool isTranslation, const std::string& text = {});
    void UpdateShopInfo(const std::string& shopName, const std::string& shopMessage);
    void SetButtonInteractionForCoinFlying(bool enable);

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    void ShowByOwner();
    /// Shows the owner's picture from its address over the default picture.
    void ShowThumbnail(Q7RawImage& thumbnail, const std::string& url);
    void ShowMessage(const std::string& message);
    Task<> ToggleFavorite();

    Ref<Q7Button> closeButton;
    Ref<Q7Button> helpButton;
    Ref<Q7Button> favoriteButton;
    Ref<ToggledGraphic> favoriteGraphic;
    Ref<Q7Button> profileButton;
    Ref<TranslationButton> translationButton;
    Ref<Text> shopNameTextOther;
    Ref<Text> shopNameTextMine;
    Ref<Text> shopMessageText;
    Ref<Node> shopMessageParent;
    Ref<Node> thumbParent;
    Ref<Q7RawImage> thumbnail1;
    Ref<Q7RawImage> thumbnail2;
    Ref<Texture> defaultTexture;

    bool other = false;
    /// The welcome message as the owner wrote it.
    std::string defaultTranslationText;
    Callback<> onClose;
    Callback<> onHelpPage;
    Callback<void(const std::string&)> onTranslation;
    Callback<> openProfile;
    Callback<Task<bool>(bool)> onFavorite;
    bool favoriteBusy = false;
};

/// The shop's bottom bar: the owner's buttons with the listings left today, or in another player's shop the count of
/// products and the ways on to the next shop.
class MyShopBottomLayer final : public UiComponent {
public:
    void SetupOwnMyShop(const MyShopParameterModel& model);
    void SetupOthersMyShop(const OthersMyShopParameterModel& model);
    /// The disabled sell button, whose tap tells why, stands over the sell button while nothing can be listed.
    void UpdateSellButtonState(MyShopDefines::SellState state);
    /// "3/5", or a red zero when none are left.
    void ReloadSellCountText(int count, int countMax);
    /// The products of another player's shop out of the slots.
    void ReloadSoldInfoText(int count);
    /// Puts the button of the kind of visit that brought the player here third, after the way home and one other.
    void ReorderButtons(Pot::VisitType type);
    void ToRemoveMode(bool removeMode);
    /// After the sales ended: no selling, only closing the shop, and none of the owner's other changes.
    void SetClosingState(bool close);
    void SetButtonInteractionForCoinFlying(bool enable);

    void Describe(Fields& fields) override;

private:
    Ref<Q7Button> reloadButton;
    Ref<Q7Button> bbsButton;
    Ref<Q7Button> editMyShopButton;
    Ref<Q7Button> visitButton;
    Ref<Q7Button> sellButton;
    Ref<Q7Button> sellDisableButton;
    Ref<Q7Button> historyButton;
    Ref<Q7Button> removeAllButton;
    Ref<Q7Button> backButton;
    Ref<Q7Button> returnButton;
    Ref<Q7Button> randomButton;
    Ref<Q7Button> friendButton;
    Ref<Q7Button> favoriteButton;
    Ref<Q7Button> listButton;
    Ref<Q7Button> closeShopButton;
    Ref<Node> ownFooterParent;
    Ref<Node> otherFooterParent;
    Ref<Node> soldInfoParent;
    Ref<Node> sellCountTextArea;
    Ref<Text> soldInfoText;
    Ref<Text> sellCountText;
    Callback<void(Pot::VisitType)> shopVisit;
};

/// One slot of the shop: a product with its price or the sold-out mark, or an empty place.
class MyShopItemCell final : public ItemCell {
public:
    enum class ItemSlotState { Empty = 0, Item = 1 };

    void SetDelegate(Callback<void(const ::myshop::ProductInfo&)> select,
                     Callback<void(const ::myshop::ProductInfo&)> remove, Callback<> sell);
    void SetupItem(const MyShopItemData& item, bool isOther, bool deleteMode);
    void SetupEmpty(bool isOther);
    void ToRemoveMode(bool removeMode);
    /// While the shop closes a cell takes no taps, and an unsold product is greyed.
    void SetClosing(bool closing);
    const ::myshop::ProductInfo& Product() const { return sellItemInfo; }
    bool IsFilled() const { return slotState == ItemSlotState::Item; }

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;
    void OnSelect() override;

private:
    Ref<Node> soldOutParent;
    Ref<Node> priceParent;
    Ref<Text> priceLabel;
    Ref<Q7Button> removeButton;
    Ref<Node> emptySlot;
    Ref<Node> itemSlot;
    Ref<Node> grayOut;
    Ref<Node> getFrame;
    Ref<Node> wishMark;

    Callback<void(const ::myshop::ProductInfo&)> onSelect;
    Callback<void(const ::myshop::ProductInfo&)> onRemoveButton;
    Callback<> sellItem;
    ::myshop::ProductInfo sellItemInfo;
    bool other = false;
    ScopedSubscription wishObserver;
    ItemSlotState slotState = ItemSlotState::Empty;
    /// What holds the cell's button off: a free place in another's shop, and the closing period, whose grey cover
    /// lies only over a product that is still for sale.
    enum CellOff : std::size_t { FreeInOthers, Closing };
    OffReasons cellOff;
};

/// The grid of the shop's fifteen slots: the products in their order, then empty places.
class MyShopListLayout final : public UiComponent {
public:
    void SetupOwnMyShop(const MyShopParameterModel& model);
    void SetupOthersMyShop(const OthersMyShopParameterModel& model);
    /// Builds the grid afresh. An entry whose item is unknown is left out; the empty slots still fill it to fifteen.
    void SetItem(const MyShopDisplayItems& items, bool isOther, bool isDeleteMode);
    void ToRemoveMode(bool removeMode);
    void SetClosingState(bool close);
    /// The filled cells, by product, with where each stands.
    std::vector<std::pair<int, Ref<RectTransform>>> FlyingCoinInfo() const;

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    void ClearItems();

    Ref<ScrollView> scrollRect;
    Ref<Node> contentRoot;
    Ref<MyShopItemCell> itemPrefab;
    std::vector<Ref<MyShopItemCell>> cells;
    Callback<void(const ::myshop::ProductInfo&)> onSelect;
    Callback<void(const ::myshop::ProductInfo&)> onRemove;
    Callback<> sellItem;
};

/// A player's shop over their island: the top and bottom bars and the grid of products. It decides nothing: every tap
/// goes to the handler through the model it was set up with, and the handler refreshes its parts in place.
class MyShopLayer final : public AbstractSubLayer {
public:
    void Setup(const MyShopParameterModel& model);
    void Setup(const OthersMyShopParameterModel& model);
    /// Plays one of the screen's clips: "myshop_anime_open", "myshop_anime_wait" or "myshop_anime_close". The close
    /// clip closes the screen as it ends.
    void PlayAnimation(std::string_view clip);
    void ToRemoveMode(bool removeMode);
    void SetClosingState(bool close);
    void SetButtonInteractionForCoinFlying(bool enable);
    void SwitchTapBlock(bool enable);
    bool IsTapBlocked() const;
    std::vector<std::pair<int, Ref<RectTransform>>> FlyingCoinInfo() const { return layout->FlyingCoinInfo(); }
    /// A trail of coins from a point into the gift box icon, on the effector of that number.
    void PlayFlyCoins(int amount, Vec2 startPos, ISoundHandler& sound, Callback<> onComplete, int count = 0);
    void ShowFlyCoinsFinishAnimation();
    /// Slides the gift box icon in or out after a wait.
    Task<> ShowGiftBoxIcon(float waitTime, bool show);
    int EffectorCount() const { return static_cast<int>(effector.size()); }

    MyShopTopLayer& TopLayer() const { return *topLayer; }
    /// The shop's name and its welcome message read as one heading.
    MyShopBottomLayer& BottomLayer() const { return *bottomLayer; }
    MyShopListLayout& Layout() const { return *layout; }

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    void OnBack(BackReason reason) override;

private:
    Task<> CloseAfterClip(float seconds);

    Ref<Animator> animator;
    Ref<MyShopTopLayer> topLayer;
    Ref<MyShopBottomLayer> bottomLayer;
    Ref<MyShopListLayout> layout;
    Ref<Node> header;
    std::vector<Ref<TrailEffector>> effector;
    Ref<Node> flyCoinsFinishAnimation;
    Ref<Node> giftBoxIconObject;
    Ref<Node> giftBoxIconHidePos;
    Ref<Node> giftBoxIconShowPos;
    Ref<Node> giftBoxParentIconObject;
    Ref<Node> tapBlockObject;
    Callback<> onBackKey;
};

} // namespace Verant::Pomlet
