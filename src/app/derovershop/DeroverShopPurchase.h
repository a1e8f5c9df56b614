#pragma once

#include "app/core/layer/ILayerVisible.h"
#include "app/core/layer/ScalePopupLayer.h"
#include "app/derovershop/StreetShopDetail.h"
#include "engine/core/Object.h"
#include "engine/ui/UiComponent.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class IGetDeroverShopHandlers;
class ILayerHandler;
class ItemCell;
class Q7Button;
class SeasonalTargetManager;

/// Told how a purchase ended: bought, or every good of it sold out.
class IDeroverShopPurchaseResultHandler {
public:
    virtual ~IDeroverShopPurchaseResultHandler() = default;
    virtual void OnPurchased(const DeroverShopPurchaseMap& purchasedItems) = 0;
    virtual void OnSoldOut() = 0;
};

/// The differences that a refused order came back with.
using DeroverShopDiffList = std::vector<::streetstore::BuyRequestDiffInfo>;

/// One attempt to buy goods of a street shop for GP. It checks the player's GP, sends the order with the shop's own
/// total, and on a refusal for stock reports the sell-out or offers what is left; a retry is a new attempt. The
/// screen that asked may close meanwhile: it is told only while it is there.
class DeroverShopPurchaseProcessorBase : public Object {
public:
    DeroverShopPurchaseProcessorBase(Weak<IGetDeroverShopHandlers> handlers, DeroverShopPurchaseMap purchaseItems,
                                     Weak<IDeroverShopPurchaseResultHandler> resultHandler, bool isCart);

    const DeroverShopPurchaseMap& PurchaseItems() const { return purchaseItems; }

    /// The map that a retry buys: each good cut to what was available, those with none dropped.
    static DeroverShopPurchaseMap GetAvailablePurchaseItems(const DeroverShopPurchaseMap& purchase,
                                                            const DeroverShopDiffList& diffList);
    /// Whether a refusal leaves nothing of the order to buy: no good of it keeps one or more available.
    static bool IsSoldOut(const DeroverShopPurchaseMap& purchase, const DeroverShopDiffList& diffList);

protected:
    virtual void OnRetry(const DeroverShopDiffList& diffList) = 0;

    std::int64_t GetTotalPrice() const;
    bool IsEnoughGp(std::int64_t necessaryGp) const;
    /// Handles a refusal for stock. Polling resumes: a retry stops it again itself.
    Task<> OnFailed(DeroverShopDiffList diffList);
    Task<> OpenShortageGpPopup();
    /// Closes the loading mark after a failed call, and leaves the shop if it has closed.
    void OnCallError(const std::string& code);
    /// Checks the total and the player's GP, then shows the loading mark and stops the polls, so that no poll races
    /// the order; false when the order goes no further.
    Task<bool> BeginOrder(std::int64_t total);
    /// The shop, the goods and the total of an order.
    template<typename Request>
    void FillOrder(Request& request, const StreetShopDetail& detail, std::int64_t total) const
    {
        request.set_store_id(detail.StoreId());
        request.set_term_id(detail.TermId());
        for (const auto& [productId, count] : purchaseItems)
            (*request.mutable_product_id_to_qty_map())[productId] = count;
        request.set_total_price(static_cast<std::int32_t>(total));
    }
    /// Whether the call failed, which has been handled then.
    template<typename Result>
    bool Failed(const Result& result)
    {
        if (!result.Error && result.Result)
            return false;
        OnCallError(result.Error ? result.Error->StatusMessage() : std::string());
        return true;
    }

    Weak<IGetDeroverShopHandlers> handlers;
    DeroverShopPurchaseMap purchaseItems;
    Weak<IDeroverShopPurchaseResultHandler> resultHandler;
    bool isCart;
};

/// A purchase for the player.
class DeroverShopPurchaseProcessor final : public DeroverShopPurchaseProcessorBase {
public:
    using DeroverShopPurchaseProcessorBase::DeroverShopPurchaseProcessorBase;

    /// Starts it and returns; the outcome reaches the result handler.
    void Purchase();

protected:
    void OnRetry(const DeroverShopDiffList& diffList) override;

private:
    Task<> Run();
    ::streetstore::BuyRequest CreateBuyRequest(std::int64_t totalPrice) const;
    /// Sends the order; none when the call failed, which has been handled then.
    Task<std::optional<::streetstore::BuyReply>> InvokeRequest(::streetstore::BuyRequest request);
    /// Books what was bought: the GP at once, the items, and the goods' counts.
    void OnSucceed(const ::streetstore::BuyReply& reply, std::int64_t totalPrice);
    using DeroverShopPurchaseProcessorBase::OnFailed;
    Task<> OnFailed(const ::streetstore::BuyReply& reply);
};

/// The words of a purchase's confirmation: a good with its price and count, or one sentence for a cart or a present.
class DeroverShopPurchaseConfirmPopupView final : public UiComponent {
public:
    void Describe(Fields& fields) override;

    void SetMessage(const std::string& itemName, std::int64_t price, int count);
    void SetMessage(const std::string& description);
    static std::string GetMessage(bool isPresent);

private:
    Ref<Node> baseContainer;
    Ref<Engine::Text> message;
    Ref<Engine::Text> price;
    Ref<Engine::Text> purchaseCount;
    Ref<Engine::Text> commonMessage;
};

/// Asks before a purchase: of one good with its price and count, of the whole cart, or of a present. It opens and
/// returns; the answer comes through the actions.
class DeroverShopPurchaseConfirmPopupLayer final : public ScalePopupLayer {
public:
    void Describe(Fields& fields) override;

    static Task<Ref<DeroverShopPurchaseConfirmPopupLayer>> Open(Ref<ILayerHandler> layers, std::string itemName,
                                                                std::int64_t price, int count, Callback<> onConfirm,
                                                                Callback<> onCancel = {});
    static Task<Ref<DeroverShopPurchaseConfirmPopupLayer>> Open(Ref<ILayerHandler> layers, bool isPresent,
                                                                Callback<> onConfirm, Callback<> onCancel = {});
    void OnBack(BackReason reason) override;

protected:
    Task<> OnOpen() override;

private:
    void Answer(bool confirmed);

    Ref<DeroverShopPurchaseConfirmPopupView> view;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> confirmButton;
    Ref<Q7Button> cancelButton;
    Callback<> onConfirm;
    Callback<> onCancel;
    bool answered = false;
};

/// One good that is short: its picture, how many were asked and how many are left.
class DeroverShopShortageItemListCell final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Show(const DeroverShopItemData& item, int requested, int available);
    /// The row's own seasonal parts; none in a template without them.
    const SeasonalTargetManager* SeasonalManager() const { return seasonalManager.Get(); }

private:
    Ref<ItemCell> thumbnail;
    Ref<Engine::Text> requestCount;
    Ref<Engine::Text> availableCount;
    Ref<SeasonalTargetManager> seasonalManager;
};

/// The rows of a shortage: one for each difference whose good the shop sells, in the server's order.
class DeroverShopShortageItemListController final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void Init(const IGetDeroverShopHandlers& handlers, const DeroverShopDiffList& diffList);

private:
    Ref<DeroverShopShortageItemListCell> cellTemplate;
    Ref<Node> container;
    /// The template dressed in the season's look, from which the rows are copied.
    Ref<DeroverShopShortageItemListCell> cellInstance;
};

/// The shortage's words for one good or for the cart, and its answers: buy what is left, or leave it.
class DeroverShopShortagePopupUIController final : public UiComponent {
public:
    using OnRetry = Callback<void(const DeroverShopDiffList&)>;

    void Describe(Fields& fields) override;
    void Init(Weak<ILayerVisible> layerVisible, DeroverShopDiffList diffList, OnRetry onRetry, bool isCart);

private:
    void OnClickApply();
    void OnClickCancel();

    Ref<Engine::Text> message;
    Ref<Engine::Text> messageByCart;
    Ref<Q7Button> applyButton;
    Ref<Q7Button> cancelButton;
    Ref<Q7Button> closeButton;
    Weak<ILayerVisible> layerVisible;
    DeroverShopDiffList diffList;
    OnRetry onRetry;
};

/// The goods of an order that the stock cannot fill, and the offer to buy what is left. The back key closes it; the
/// curtain does not.
class DeroverShopShortagePopupLayer final : public ScalePopupLayer, public ILayerVisible {
public:
    using OnRetry = DeroverShopShortagePopupUIController::OnRetry;

    void Describe(Fields& fields) override;
    static Task<Ref<DeroverShopShortagePopupLayer>> Open(Weak<IGetDeroverShopHandlers> handlers,
                                                         DeroverShopDiffList diffList, OnRetry onRetry, bool isCart);
    void Init(const IGetDeroverShopHandlers& handlers, DeroverShopDiffList diffList, OnRetry onRetry, bool isCart);
    void OnBack(BackReason reason) override;
    void CloseLayer() override { Close(); }

private:
    Ref<DeroverShopShortageItemListController> listController;
    Ref<DeroverShopShortagePopupUIController> uiController;
    Ref<SeasonalTargetManager> seasonalManager;
};

/// The notice that every good of the order has sold out; `isCart` words it for the cart.
Task<> OpenDeroverShopSoldOutPopup(Ref<ILayerHandler> layers, bool isCart);

} // namespace Verant::Pomlet
