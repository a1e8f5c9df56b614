#pragma once

#include "app/core/ExternalUrl.h"
#include "app/core/layer/ScalePopupLayer.h"
#include "app/giftcatalog/GiftCatalogLayer.h"
#include "bourse/bourse.pb.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Verant::Pomlet {

class Q7Toggle;

/// The last step before lot tickets are spent: the product or the fruit chosen, its price in tickets of one grade, the
/// tickets before and after, and as the product asks a number of orders, the exchanges left, or the agreement to a
/// prize draw's conditions. An order that cannot be made is covered, and a tap on the cover tells why.
class GiftCatalogConfirmPopupLayer final : public ScalePopupLayer {
public:
    using OnExchange = Callback<void(const ::bourse::BourseProductDetail&, std::int64_t numberOfOrders,
                                     const std::optional<::bourse::FruitData>& fruit)>;

    void Setup(const ::bourse::BourseProductDetail& product, std::optional<::bourse::FruitData> fruit, bool isLack,
               OnExchange onExchange, Callback<void(const std::string&)> onExchangeError,
               Callback<void(ExternalUrlPage)> openWebViewPopup,
               const GiftCatalogLookups::ItemCategoryOf& getItemCategory, std::int64_t ticketAmount);
    /// Takes a new number of orders when the tickets, the limit and the order limit allow it.
    void UpdateQty(std::int64_t qty);
    std::int64_t NumberOfOrders() const { return numberOfOrders; }
    /// Why the order cannot be made; empty when nothing is known against it.
    std::string DisableReason() const;

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;

private:
    bool IsPrize() const;
    bool IsLimitReached() const;
    void UpdateCounter();
    void OnStep(int step);
    void OnAgreeChanged(bool on);
    /// Lays the cover over OK, whose tap tells why the order cannot be made, or takes it away.
    void Cover(bool covered);
    /// Words OK and its cover both carry.
    void SetOkCaption(const std::string& caption);

    Ref<Text> titleText;
    Ref<Q7Image> itemThumb;
    Ref<Q7RawImage> realItemThumb;
    Ref<Text> itemNameText;
    Ref<Text> descriptionText;
    Ref<Node> realItemObject;
    Ref<Text> applyCountText;
    Ref<Q7Toggle> agreeToggle;
    Ref<Q7Button> applyButton;
    Ref<Node> limitItemObject;
    Ref<Text> limitCountText;
    Ref<Text> limitCountMaxText;
    Ref<Node> fruitItemObject;
    Ref<Text> fruitAmountText;
    Ref<Q7Image> unitPriceIcon;
    Ref<Text> unitPriceText;
    Ref<Node> stepperObject;
    Ref<Text> cntText;
    Ref<Q7Button> increaseButton;
    Ref<Q7Button> decreaseButton;
    /// Covers in the off look over a stepper button that cannot step now; they let its tap through.
    Ref<Node> increaseDisableObject;
    Ref<Node> decreaseDisableObject;
    Ref<Node> limitBalloon;
    Ref<Q7Button> cancelButton;
    Ref<Q7Button> okButton;
    Ref<Text> okButtonText;
    Ref<Q7Button> disableButton;
    Ref<Text> disableButtonText;
    Ref<Q7Image> ticketIcon;
    Ref<Text> ticketAmountBefore;
    Ref<Text> ticketAmountAfter;
    Ref<GiftCatalogGradeSpriteHolder> giftCatalogGradeSpriteHolder;

    ::bourse::BourseProductDetail product;
    std::optional<::bourse::FruitData> fruitData;
    OnExchange onExchange;
    Callback<void(const std::string&)> onExchangeError;
    Callback<void(ExternalUrlPage)> openWebViewPopup;
    bool isLack = false;
    std::int64_t ticketAmount = 0;
    std::int64_t numberOfOrders = 1;
    std::int64_t orderLimit = 10;
    bool answered = false;
};

} // namespace Verant::Pomlet
