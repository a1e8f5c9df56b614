#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/core/layer/ILayerVisible.h"
#include "app/derovershop/DeroverShopItemDetailLayer.h"
#include "app/derovershop/DeroverShopPurchase.h"
#include "app/ui/seasonal/SeasonalCommand.h"
#include "engine/core/Object.h"
#include "engine/ui/UiComponent.h"

#include <vector>

namespace Engine {
class InputField;
class Text;
class Toggle;
} // namespace Engine

namespace Verant::Pomlet {

class DeroverShopPriceTextController;
class FriendHandler;
class IGetDeroverShopHandlers;
class ItemCell;
class Q7Button;
class Q7Image;
class Q7RawImage;
class SeasonalTargetManager;
class StreetShopPresentLayerBase;

/// Told, whenever the present screen closes, of the counts that the player left there, zeros too.
class IDeroverShopPresentCloseHandler {
public:
    virtual ~IDeroverShopPresentCloseHandler() = default;
    virtual void OnClosePresent(const DeroverShopPurchaseMap& items) = 0;
};

/// Told that a count or the wrap of the present changed.
class IDeroverShopPresentUpdateHandler {
public:
    virtual void OnUpdate() = 0;

protected:
    ~IDeroverShopPresentUpdateHandler() = default;
};

/// Told that the player chose a wrap or let it go.
class IDeroverShopPresentWrapCellUpdateHandler {
public:
    virtual void OnUpdateCell(int index, bool isSelect) = 0;

protected:
    ~IDeroverShopPresentWrapCellUpdateHandler() = default;
};

/// One good of a present, and how many of it.
struct DeroverShopPresentItemData {
    DeroverShopItemRef itemData;
    int count = 0;

    bool IsEmpty() const { return count == 0; }
    /// At the good's full price, or at the price for the shop's best customers.
    std::int64_t GetTotalPrice(bool isDiscount) const;
};

/// The goods of a present in the order they came; a good whose count is 0 stays, hidden.
class DeroverShopPresentListModel {
public:
    /// Goods that the shop does not sell are dropped.
    void ConvertData(const StreetShopDetail& detail, const DeroverShopPurchaseMap& purchase);
    std::vector<DeroverShopPresentItemData>& List() { return list; }
    const std::vector<DeroverShopPresentItemData>& List() const { return list; }
    std::int64_t GetTotalPrice(bool isDiscount) const;
    DeroverShopPurchaseMap GetPurchaseItems(bool isRemoveEmpty) const;
    /// No good has a count left, or there was none.
    bool IsEmpty() const;

private:
    std::vector<DeroverShopPresentItemData> list;
};

/// What a row of the present's goods shows.
struct DeroverShopPresentListCellModel {
    DeroverShopPresentItemData data;

    /// A fixed form, the same in every language.
    std::string CountText() const;
};

/// A good of the present with its count, the button that takes it out, and its item cell, which opens its page to
/// change the count.
class DeroverShopPresentListCell final : public UiComponent, public IDeroverShopItemDetailCloseHandler {
public:
    void Describe(Fields& fields) override;
    void Init(StreetShopPresentLayerBase& layer, IDeroverShopPresentUpdateHandler& updateHandler,
              DeroverShopPresentItemData data);
    const DeroverShopPresentListCellModel& Model() const { return model; }
    /// Shows the count; a good counted down to 0 hides.
    void Refresh();
    void OnItemDetailClose(const DeroverShopItemData& item, int count,
                           DeroverShopItemDetailLayer::CloseType type) override;

private:
    void OnClickThumbnail();
    void OnClickDelete();

    Ref<ItemCell> itemCell;
    Ref<Engine::Text> nameText;
    Ref<Engine::Text> countText;
    Ref<Q7Button> deleteButton;
    DeroverShopPresentListCellModel model;
    Weak<StreetShopPresentLayerBase> layer;
    Weak<IDeroverShopPresentUpdateHandler> updateHandler;
};

/// The goods of the present: one row each, in the order they came, and a word when none is left.
class DeroverShopPresentListController final : public UiComponent, public IDeroverShopPresentUpdateHandler {
public:
    void Describe(Fields& fields) override;
    /// `layer` opens a good's page and hears of every change before the rows show it.
    void Init(Weak<IGetDeroverShopHandlers> handlers, StreetShopPresentLayerBase& layer,
              const DeroverShopPurchaseMap& purchaseItems);
    std::int64_t GetTotalPrice(bool isDiscount) const;
    DeroverShopPurchaseMap GetPurchaseItems(bool isRemoveEmpty) const;
    void OnUpdate() override;

private:
    void RefreshCells();

    Ref<Node> container;
    Ref<DeroverShopPresentListCell> cellTemplate;
    Ref<Node> emptyMarker;
    Ref<DeroverShopPresentListCell> cellInstance;
    std::vector<Ref<DeroverShopPresentListCell>> cells;
    Weak<IGetDeroverShopHandlers> handlers;
    Weak<IDeroverShopPresentUpdateHandler> updateHandler;
};

/// What a wrap costs and whether it is chosen; a wrap turned off for good stays so.
struct DeroverShopPresentWrapCellModel {
    int Index = 0;
    int Price = 0;
    std::string Id;
    bool IsSelect = false;
    bool IsDisabled = false;

    /// A fixed form, the same in every language.
    std::string GetPriceText() const;
};

/// A wrap with its price, to choose or not.
class DeroverShopPresentWrapCell final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Init(IDeroverShopPresentWrapCellUpdateHandler& updateHandler, DeroverShopPresentWrapCellModel model);
    const DeroverShopPresentWrapCellModel& Model() const { return model; }
    /// Sets the toggle as the screen wants it, which is no choice of the player's.
    void SetIsOnByCode(bool isOn);
    void SetDisable();

private:
    void OnValueChanged(bool isOn);

    Ref<Engine::Toggle> toggle;
    Ref<Engine::Text> priceText;
    Ref<Node> disabledMarker;
    DeroverShopPresentWrapCellModel model;
    Weak<IDeroverShopPresentWrapCellUpdateHandler> updateHandler;
    bool isSettingByCode = false;
};

/// The shop's wraps: at most one chosen and none needed. Once the present has no goods left they are all off for
/// good.
class DeroverShopPresentWrapListController final : public UiComponent, public IDeroverShopPresentWrapCellUpdateHandler {
public:
    void Describe(Fields& fields) override;
    void Init(IDeroverShopPresentUpdateHandler& updateHandler, const SeasonalCommands& seasonalCommands,
              const google::protobuf::RepeatedPtrField<::streetstore::GiftWrapInfo>& wraps);
    /// The first wrap chosen; empty with none.
    std::string GetWrapId() const;
    std::int64_t GetPrice() const;
    void SetDisable();
    void OnUpdateCell(int index, bool isSelect) override;

private:
    Ref<Node> container;
    Ref<DeroverShopPresentWrapCell> cellTemplate;
    Ref<DeroverShopPresentWrapCell> cellInstance;
    std::vector<Ref<DeroverShopPresentWrapCell>> cells;
    Weak<IDeroverShopPresentUpdateHandler> updateHandler;
};

/// The friend the present goes to, once one is chosen.
struct DeroverShopPresentFriendModel {
    std::string ThumbnailUrl;
    std::string Mycode;
    std::string Name;
    bool IsShow = false;
};

/// Chooses the friend from the player's friends; until then an empty place asks for one.
class DeroverShopPresentFriendController final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Init(Weak<FriendHandler> friendHandler);
    const std::string& Mycode() const { return model.Mycode; }

private:
    void OpenFriendList();
    void Show();

    Ref<Q7Button> selectButton;
    Ref<Node> friendPart;
    Ref<Node> emptyPart;
    Ref<Q7RawImage> thumbnail;
    Ref<Engine::Text> nameText;
    DeroverShopPresentFriendModel model;
    Weak<FriendHandler> friendHandler;
};

/// The present's words: the screen's own, or the player's.
class DeroverShopPresentMessageController final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    std::string GetMessage() const;
    ::streetstore_enum::GiftMessageType GetMessageType() const;
    ::streetstore::GiftMessageInfo GetMessageInfo() const;

private:
    Ref<Engine::Toggle> templateMessageToggle;
    Ref<Engine::Toggle> freeMessageToggle;
    Ref<Engine::Text> templateMessage;
    Ref<Engine::InputField> inputField;
};

/// What the present's button needs from the rest of the screen: it checks the present and sends it.
class DeroverShopPresentProxy final : public Object {
public:
    DeroverShopPresentProxy(Weak<IGetDeroverShopHandlers> handlers,
                            Weak<IDeroverShopPurchaseResultHandler> resultHandler,
                            Ref<DeroverShopPresentFriendController> friendController,
                            Ref<DeroverShopPresentListController> listController,
                            Ref<DeroverShopPresentMessageController> messageController,
                            Ref<DeroverShopPresentWrapListController> wrapListController, bool isCart);

    /// Sends the present once nothing is missing from it.
    void OnConfirmPurchase();
    /// The first thing missing, told to the player: no goods, no friend or no words; true when nothing is.
    Task<bool> CheckPresentSettings();

private:
    Task<> ConfirmPurchase();

    Weak<IGetDeroverShopHandlers> handlers;
    Weak<IDeroverShopPurchaseResultHandler> resultHandler;
    Weak<DeroverShopPresentFriendController> friendController;
    Weak<DeroverShopPresentListController> listController;
    Weak<DeroverShopPresentMessageController> messageController;
    Weak<DeroverShopPresentWrapListController> wrapListController;
    bool isCart;
};

/// The present's button, which asks before it sends, and the way back.
class DeroverShopPresentButtonController final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Init(Weak<IGetDeroverShopHandlers> handlers, ILayerVisible& layerVisible, Ref<DeroverShopPresentProxy> proxy);
    void UpdatePresentButtonActive(bool isActive);

private:
    Task<> OnClickPresent();

    Ref<Q7Button> presentButton;
    Ref<Node> presentButtonDisabled;
    Ref<Q7Button> closeButton;
    Weak<IGetDeroverShopHandlers> handlers;
    Weak<ILayerVisible> layerVisible;
    Ref<DeroverShopPresentProxy> proxy;
};

/// Buys goods of a street shop as a present for a friend: the goods with their counts, the friend, a wrap and the
/// words, then one order that the server delivers to the friend's gift box. Each kind of shop shows the total in
/// its own way, opens its own goods' pages and ends on its own thanks card.
class StreetShopPresentLayerBase : public AbstractSubLayer,
                                   public IDeroverShopPresentUpdateHandler,
                                   public IDeroverShopPurchaseResultHandler,
                                   public ILayerVisible {
public:
    static constexpr int NecessaryLevel = 10;

    void Describe(Fields& fields) override;

    /// Whether the player may give presents: Diz level 10 and a transfer ID. Each refusal tells the player why.
    static Task<bool> CanUsePresent(Weak<IGetDeroverShopHandlers> handlers);
    virtual void Init(Weak<IGetDeroverShopHandlers> handlers, const DeroverShopPurchaseMap& purchaseItems,
                      Weak<IDeroverShopPresentCloseHandler> closeHandler,
                      Weak<IDeroverShopPurchaseResultHandler> resultHandler, bool isCart);
    /// Opens the present screen of `type` on the middle layer, sets it up with the goods and brings the status header
    /// in front of it; empty once the shop is gone.
    static Task<Ref<AbstractSubLayer>> OpenAs(SubLayerType type, Weak<IGetDeroverShopHandlers> handlers,
                                              DeroverShopPurchaseMap purchaseItems,
                                              Weak<IDeroverShopPresentCloseHandler> closeHandler,
                                              Weak<IDeroverShopPurchaseResultHandler> resultHandler, bool isCart);

    /// A count or the wrap changed.
    void OnUpdate() override;
    void OnPurchased(const DeroverShopPurchaseMap& purchasedItems) override;
    void OnSoldOut() override;
    void CloseLayer() override { Close(); }
    /// The page of one of the goods, whose count the player may change there; the row hears how it closed.
    virtual Task<> OpenItemDetail(Weak<IDeroverShopItemDetailCloseHandler> closeHandler, DeroverShopItemRef item,
                                  int count);

protected:
    /// Shows the totals and enables what they allow, whenever counts, goods or the wrap change.
    virtual void UpdateTotalPrice() = 0;
    /// The card after a present bought from a single good's page.
    virtual Task<> ShowThanksCard(DeroverShopPurchaseMap purchasedItems) = 0;
    /// What the present costs: the goods, and the wrap once there are goods.
    std::int64_t GetTotalPrice(bool isDiscount) const;
    /// The goods alone, at full prices and at the best customers'.
    std::int64_t GetGoodsTotalPrice(bool isDiscount) const { return listController->GetTotalPrice(isDiscount); }
    /// The button may send only a present that costs something; without goods the wraps go off for good.
    void UpdatePresentButtonAndWraps(std::int64_t total);
    const Weak<IGetDeroverShopHandlers>& Handlers() const { return handlers; }

    bool UseCurtain() const override { return true; }
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;

private:
    static Task<bool> IsHomLevelEnough(Ref<IGetDeroverShopHandlers> shop);
    static Task<bool> IsSetPassword(Ref<IGetDeroverShopHandlers> shop);
    void HandBackCounts();

    Ref<DeroverShopPresentFriendController> friendController;
    Ref<DeroverShopPresentListController> listController;
    Ref<DeroverShopPresentMessageController> messageController;
    Ref<DeroverShopPresentWrapListController> wrapListController;
    Ref<DeroverShopPresentButtonController> buttonController;
    Ref<Node> bg;
    Ref<Node> footer;
    Ref<SeasonalTargetManager> seasonalManager;

    Weak<IGetDeroverShopHandlers> handlers;
    Weak<IDeroverShopPresentCloseHandler> closeHandler;
    Weak<IDeroverShopPurchaseResultHandler> resultHandler;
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
              bool isCart) override;

protected:
    void UpdateTotalPrice() override;
    Task<> ShowThanksCard(DeroverShopPurchaseMap purchasedItems) override;

private:
    Ref<DeroverShopPriceTextController> priceController;
};

/// A purchase for a friend, with its wrap and words; the goods go to the friend, not to the player.
class DeroverShopPresentProcessor final : public DeroverShopPurchaseProcessorBase {
public:
    DeroverShopPresentProcessor(Weak<IGetDeroverShopHandlers> handlers, DeroverShopPurchaseMap purchaseItems,
                                Weak<IDeroverShopPurchaseResultHandler> resultHandler, bool isCart, std::string mycode,
                                std::string wrapId, std::int64_t wrapPrice, ::streetstore::GiftMessageInfo messageInfo);

    /// Starts it and returns; the outcome reaches the result handler.
    void Present();

protected:
    void OnRetry(const DeroverShopDiffList& diffList) override;

private:
    Task<> Run();
    /// Only the GP and the counts bought are the player's: the goods went to the friend.
    void OnSucceed(const ::streetstore::BuyForGiftReply& reply, std::int64_t totalPrice);

    std::string mycode;
    std::string wrapId;
    std::int64_t wrapPrice;
    ::streetstore::GiftMessageInfo messageInfo;
};

} // namespace Verant::Pomlet
