#pragma once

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
class Q7Button;
class Q7Image;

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
    void OnCallError(const std::string& code, const std::string& message);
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
        OnCallError(result.Error ? result.Error->StatusMessage() : std::string(),
                    result.Error ? result.Error->Message() : std::string());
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
};

/// Asks before a purchase: of one good with its price and count, of the whole cart, or of a present.
class DeroverShopPurchaseConfirmPopupLayer final : public ScalePopupLayer {
public:
    void Describe(Fields& fields) override;

    static Task<Ref<DeroverShopPurchaseConfirmPopupLayer>> Open(Ref<ILayerHandler> layers, std::string itemName,
                                                                std::int64_t price, int count, Callback<> onConfirm,
                                                                Callback<> onCancel = {});
    static Task<Ref<DeroverShopPurchaseConfirmPopupLayer>> Open(Ref<ILayerHandler> layers, bool isPresent,
                                                                Callback<> onConfirm, Callback<> onCancel = {});
    static std::string GetMessage(bool isPresent);

    void SetMessage(const std::string& itemName, std::int64_t price, int count);
    void SetMessage(const std::string& description);
    void OnBack(BackReason reason) override;

protected:
    Task<> OnOpen() override;

private:
    void Answer(bool confirmed);

    Ref<Node> baseContainer;
    Ref<Engine::Text> message;
    Ref<Engine::Text> price;
    Ref<Engine::Text> purchaseCount;
    Ref<Engine::Text> commonMessage;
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

private:
    Ref<Q7Image> thumbnail;
    Ref<Engine::Text> requestCount;
    Ref<Engine::Text> availableCount;
};

/// The goods of an order that the stock cannot fill, and the offer to buy what is left.
class DeroverShopNoStockPopup final : public ScalePopupLayer {
public:
    using OnRetry = Callback<void(const DeroverShopDiffList&)>;

    void Describe(Fields& fields) override;
    static Task<Ref<DeroverShopNoStockPopup>> Open(Weak<IGetDeroverShopHandlers> handlers, DeroverShopDiffList diffList,
                                                   OnRetry onRetry, bool isCart);
    void Init(const StreetShopDetail& detail, DeroverShopDiffList diffList, OnRetry onRetry, bool isCart);
    void OnBack(BackReason reason) override;

private:
    Ref<Node> container;
    Ref<DeroverShopShortageItemListCell> cellTemplate;
    Ref<Engine::Text> messageText;
    Ref<Engine::Text> messageByCart;
    Ref<Q7Button> applyButton;
    Ref<Q7Button> cancelButton;
    Ref<Q7Button> closeButton;
    DeroverShopDiffList diffList;
    OnRetry onRetry;
};

/// The notice that every good of the order has sold out; `isCart` words it for the cart.
Task<> OpenDeroverShopSoldOutPopup(Ref<ILayerHandler> layers, bool isCart);

} // namespace Verant::Pomlet
