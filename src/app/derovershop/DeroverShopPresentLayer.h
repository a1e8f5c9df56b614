#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/derovershop/DeroverShopItemDetailLayer.h"
#include "app/derovershop/DeroverShopPurchase.h"
#include "engine/ui/UiComponent.h"

#include <vector>

namespace Engine {
class InputField;
class Text;
class Toggle;
} // namespace Engine

namespace Verant::Pomlet {

class IGetDeroverShopHandlers;
class SeasonalTargetManager;
class StreetShopPresentLayerBase;
class DeroverShopPriceTextController;
class Q7Button;
class Q7Image;
class Q7RawImage;

/// Told, whenever the present screen closes, of the counts that the player left there, zeros too.
class IDeroverShopPresentCloseHandler {
public:
    virtual ~IDeroverShopPresentCloseHandler() = default;
    virtual void OnClosePresent(const DeroverShopPurchaseMap& items) = 0;
};

/// One good of a present, and how many of it.
struct DeroverShopPresentItemData {
    DeroverShopItemRef itemData;
    int count = 0;
};

/// The goods of a present in the order they came; a good whose count is 0 stays, hidden.
class DeroverShopPresentListModel {
public:
    /// Goods that the shop does not sell are dropped.
    void ConvertData(const StreetShopDetail& detail, const DeroverShopPurchaseMap& purchase);
    std::vector<DeroverShopPresentItemData>& List() { return list; }
    const std::vector<DeroverShopPresentItemData>& List() const { return list; }
    /// At the shop's prices for this player.
    std::int64_t GetTotalPrice(const StreetShopDetail& detail) const;
    DeroverShopPurchaseMap GetPurchaseItems(bool isRemoveEmpty) const;
    bool IsEmpty() const;

private:
    std::vector<DeroverShopPresentItemData> list;
};

/// The wraps of a present: at most one chosen, none needed; once every good is gone they are all off for good.
class DeroverShopPresentWrapModel {
public:
    struct Wrap {
        std::string id;
        int price = 0;
        bool isSelect = false;
        bool isDisabled = false;
    };

    void Init(const google::protobuf::RepeatedPtrField<::streetstore::GiftWrapInfo>& wraps);
    std::vector<Wrap>& Wraps() { return wraps; }
    /// Choosing one lets go of the others.
    void Select(std::size_t index, bool isSelect);
    std::string GetWrapId() const;
    std::int64_t GetPrice() const;
    void SetDisable();

private:
    std::vector<Wrap> wraps;
};

/// A good of the present, with its count and the button that takes it out.
class DeroverShopPresentListCell final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Init(StreetShopPresentLayerBase& layer, std::size_t index);
    void Refresh(const DeroverShopPresentItemData& data);

private:
    Ref<Q7Button> thumbnailButton;
    Ref<Q7Image> thumbnail;
    Ref<Engine::Text> nameText;
    Ref<Engine::Text> countText;
    Ref<Q7Button> deleteButton;
    std::string shownThumb;
};

/// A wrap with its price, to choose or not.
class DeroverShopPresentWrapCell final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Init(StreetShopPresentLayerBase& layer, std::size_t index, const std::string& priceText);
    void Show(const DeroverShopPresentWrapModel::Wrap& wrap);

private:
    Ref<Engine::Toggle> toggle;
    Ref<Engine::Text> priceText;
    Ref<Node> disabledMarker;
    bool settingByCode = false;
};

/// Buys goods of a street shop as a present for a friend: the goods with their counts, the friend, a wrap and the
/// words, then one order that the server delivers to the friend's gift box. Each kind of shop shows the total in
/// its own way, opens its own goods' pages and ends on its own thanks card.
class StreetShopPresentLayerBase : public AbstractSubLayer,
                                   public IDeroverShopPurchaseResultHandler,
                                   public IDeroverShopItemDetailCloseHandler {
public:
    static constexpr int NecessaryLevel = 10;

    void Describe(Fields& fields) override;

    /// Whether the player may give presents: Diz level 10 and a transfer ID. Each refusal tells the player why.
    static Task<bool> CanUsePresent(Weak<IGetDeroverShopHandlers> handlers);
    void Init(Weak<IGetDeroverShopHandlers> handlers, const DeroverShopPurchaseMap& purchaseItems,
              Weak<IDeroverShopPresentCloseHandler> closeHandler, Weak<IDeroverShopPurchaseResultHandler> resultHandler,
              bool isCart);

    /// A count or the wrap changed.
    void OnUpdate();
    void DeleteItem(std::size_t index);
    /// The page of one of the goods, whose count the player may change there.
    virtual Task<> OpenItemDetail(std::size_t index);
    void OnUpdateWrap(std::size_t index, bool isSelect);
    /// What the present costs this player: the goods, and the wrap once there are goods.
    std::int64_t GetTotalPrice() const;
    /// The same at the goods' full prices.
    std::int64_t GetFullTotalPrice() const;
    const std::string& FriendMycode() const { return friendMycode; }
    ::streetstore::GiftMessageInfo GetMessageInfo() const;

    void OnPurchased(const DeroverShopPurchaseMap& purchasedItems) override;
    void OnSoldOut() override;
    void OnItemDetailClose(const DeroverShopItemData& item, int count,
                           DeroverShopItemDetailLayer::CloseType type) override;

protected:
    /// Shows the totals; the base has enabled the present button and the wraps by then.
    virtual void ShowTotalPrice() = 0;
    /// The card after a present bought from a single good's page.
    virtual void ShowThanksCard(const DeroverShopPurchaseMap& purchasedItems) = 0;
    /// Runs whenever counts, goods or the wrap change.
    virtual void UpdateTotalPrice();
    const DeroverShopPresentListModel& ListModel() const { return listModel; }
    std::int64_t WrapPrice() const { return wrapModel.GetPrice(); }
    const Weak<IGetDeroverShopHandlers>& Handlers() const { return handlers; }

    bool UseCurtain() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;

private:
    void HandBackCounts();
    static Task<bool> IsHomLevelEnough(Ref<IGetDeroverShopHandlers> shop);
    static Task<bool> IsSetPassword(Ref<IGetDeroverShopHandlers> shop);
    void RefreshCells();
    void OpenFriendList();
    void SelectFriend(const std::string& mycode, const std::string& name, const std::string& thumbnail);
    Task<> OnClickPresent();
    /// The first thing missing from the present, told to the player; true when nothing is.
    Task<bool> CheckPresentSettings();
    void OnConfirmPurchase();
    Task<> ConfirmPurchaseFlow();

    Ref<Node> bg;
    Ref<SeasonalTargetManager> seasonalManager;
    Ref<Node> footer;
    Ref<Node> listParent;
    Ref<DeroverShopPresentListCell> cellTemplate;
    Ref<Node> emptyMarker;
    Ref<Node> wrapParent;
    Ref<DeroverShopPresentWrapCell> wrapTemplate;
    Ref<Q7Button> friendSelectButton;
    Ref<Node> friendPart;
    Ref<Node> friendEmptyPart;
    Ref<Q7RawImage> friendThumbnail;
    Ref<Engine::Text> friendName;
    Ref<Engine::Toggle> templateMessageToggle;
    Ref<Engine::Toggle> freeMessageToggle;
    Ref<Engine::Text> templateMessage;
    Ref<Engine::InputField> inputField;
    Ref<Q7Button> presentButton;
    Ref<Node> presentButtonDisabled;
    Ref<Q7Button> closeButton;

    Weak<IGetDeroverShopHandlers> handlers;
    Weak<IDeroverShopPresentCloseHandler> closeHandler;
    Weak<IDeroverShopPurchaseResultHandler> resultHandler;
    bool isCart = false;
    DeroverShopPresentListModel listModel;
    DeroverShopPresentWrapModel wrapModel;
    std::vector<Ref<DeroverShopPresentListCell>> cells;
    std::vector<Ref<DeroverShopPresentWrapCell>> wrapCells;
    std::string friendMycode;
    bool confirming = false;
};

/// The present screen of the park's shopkeeper: the total against the player's GP.
class DeroverShopPresentLayer final : public StreetShopPresentLayerBase {
public:
    void Describe(Fields& fields) override;

    static Task<Ref<DeroverShopPresentLayer>> Open(Weak<IGetDeroverShopHandlers> handlers,
                                                   DeroverShopPurchaseMap purchaseItems,
                                                   Weak<IDeroverShopPresentCloseHandler> closeHandler,
                                                   Weak<IDeroverShopPurchaseResultHandler> resultHandler, bool isCart);
    void Init(Weak<IGetDeroverShopHandlers> handlers, const DeroverShopPurchaseMap& purchaseItems,
              Weak<IDeroverShopPresentCloseHandler> closeHandler, Weak<IDeroverShopPurchaseResultHandler> resultHandler,
              bool isCart);

protected:
    void ShowTotalPrice() override;
    void ShowThanksCard(const DeroverShopPurchaseMap& purchasedItems) override;

private:
    Ref<DeroverShopPriceTextController> priceController;
};

/// A purchase for a friend, with its wrap and words; the goods go to the friend, not to the player.
class DeroverShopPresentProcessor final : public DeroverShopPurchaseProcessorBase {
public:
    DeroverShopPresentProcessor(Weak<IGetDeroverShopHandlers> handlers, DeroverShopPurchaseMap purchaseItems,
                                Weak<IDeroverShopPurchaseResultHandler> resultHandler, bool isCart, std::string mycode,
                                std::string wrapId, std::int64_t wrapPrice, ::streetstore::GiftMessageInfo messageInfo);

    void Present();

protected:
    void OnRetry(const DeroverShopDiffList& diffList) override;

private:
    Task<> Run();

    std::string mycode;
    std::string wrapId;
    std::int64_t wrapPrice;
    ::streetstore::GiftMessageInfo messageInfo;
};

} // namespace Verant::Pomlet
