/*
 * Asks to confirm an exchange or a prize entry and lets the player step the number of orders.
 * Setup copies the product and callbacks, then fills the popup in one of three ways: for a chosen
 * fruit, a prize or any other product. While disableButton is shown, a tap on it reports the
 * reason from DisableReason. The number changes only in UpdateQty, which keeps the old one when
 * the tickets or a limit forbid the new. OK hands over product, number and fruit once, then
 * closes.
 */
#include "app/giftcatalog/GiftCatalogConfirmPopupLayer.h"

#include "app/giftcatalog/GiftCatalogDefines.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(GiftCatalogConfirmPopupLayer);

void GiftCatalogConfirmPopupLayer::Describe(Fields& fields)
{
    ScalePopupLayer::Describe(fields);
    FIELDS(titleText, itemThumb, realItemThumb, itemNameText, descriptionText, realItemObject, applyCountText,
           agreeToggle, applyButton, limitItemObject, limitCountText, limitCountMaxText, fruitItemObject,
           fruitAmountText, unitPriceIcon, unitPriceText, stepperObject, cntText, increaseButton, decreaseButton,
           increaseDisableObject, decreaseDisableObject, limitBalloon, cancelButton, okButton, okButtonText,
           disableButton, disableButtonText, ticketIcon, ticketAmountBefore, ticketAmountAfter,
           giftCatalogGradeSpriteHolder);
}

Task<> GiftCatalogConfirmPopupLayer::OnOpen()
{
    co_await ScalePopupLayer::OnOpen();
    okButton->SetOnClick(this, [this] {
        // Only the first tap counts, so a second one while the popup closes cannot order twice.
        if (std::exchange(answered, true))
            return;
        if (onExchange)
            onExchange(product, numberOfOrders, fruitData);
        Close();
    });
    disableButton->SetOnClick(this, [this] {
        // Worked out at the tap, since the agree toggle may have changed after Setup.
        if (onExchangeError)
            onExchangeError(DisableReason());
    });
    cancelButton->SetOnClick(this, [this] { Close(); });
    agreeToggle->OnValueChanged(this, [this](bool on) { OnAgreeChanged(on); });
    applyButton->SetOnClick(this, [this] {
        if (openWebViewPopup)
            openWebViewPopup(ExternalUrlPage::GiftCatalogApply);
    });
    increaseButton->SetOnClick(this, [this] { OnStep(1); });
    decreaseButton->SetOnClick(this, [this] { OnStep(-1); });
}

bool GiftCatalogConfirmPopupLayer::IsPrize() const
{
    return product.product_type() == ::bourse_enum::PRIZE_COMPETITION;
}

bool GiftCatalogConfirmPopupLayer::IsLimitReached() const
{
    // A limit below 1 means there is none. With a limit of 3, counts 0 to 2 leave room and 3
    // reaches it.
    return product.exchange_limit() >= 1 && product.exchange_count() >= product.exchange_limit();
}

void GiftCatalogConfirmPopupLayer::Setup(const ::bourse::BourseProductDetail& shown,
                                         std::optional<::bourse::FruitData> fruit, bool lack, OnExchange exchange,
                                         Callback<void(const std::string&)> exchangeError,
                                         Callback<void(ExternalUrlPage)> webView,
                                         const GiftCatalogLookups::ItemCategoryOf& getItemCategory,
                                         std::int64_t tickets)
{
    // Stored before anything is shown, because IsPrize, IsLimitReached and the counter methods
    // read the member.
    product = shown;
    fruitData = std::move(fruit);
    isLack = lack;
    ticketAmount = tickets;
    onExchange = std::move(exchange);
    onExchangeError = std::move(exchangeError);
    openWebViewPopup = std::move(webView);
    limitBalloon->SetActive(false);
    // Goes by the product's type, not by whether a fruit was passed, and must be set before the
    // UpdateQty call at the end.
    orderLimit = product.product_type() == ::bourse_enum::FRUIT_SELECTION_ITEM ? GiftCatalogDefines::FRUIT_ORDER_LIMIT
                                                                               : GiftCatalogDefines::ORDER_LIMIT;
    titleText->SetText(IsPrize()   ? Localize("こちらの賞品に応募しますか？")
                       : fruitData ? Localize("こちらの木の実と交換しますか？")
                                   : Localize("こちらの賞品と交換しますか？"));
    Cover(false);

    // With a fruit, the id, name and description come from it, while the price and the pieces per
    // order still come from the product.
    const std::string& itemId = fruitData ? fruitData->item_id() : product.item_id();
    // Without a lookup function the category is the enum's zero value.
    const auto category = getItemCategory ? getItemCategory(itemId) : ::item_enum::ItemCategory{};
    ShowProductPicture(*itemThumb, *realItemThumb, itemId, fruitData ? std::string() : product.image_url(), category,
                       fruitData.has_value());
    itemNameText->SetText(fruitData ? fruitData->name() : product.product_name());
    descriptionText->SetText(fruitData ? fruitData->description() : product.description());
    fruitItemObject->SetActive(fruitData.has_value());
    realItemObject->SetActive(IsPrize());
    limitItemObject->SetActive(false);

    if (fruitData) {
        fruitAmountText->SetText(Localize("交換個数 : {0}          所持数 : {1}", product.qty(), fruitData->amount()));
        // The fruit was chosen for an order already asked for: OK stands free, and the server is the judge of the
        // tickets and the limit.
        Cover(false);
        SetOkCaption(Localize("交換する"));
        // With the stepper hidden, the player cannot raise the number for a chosen fruit.
        stepperObject->SetActive(false);
    } else if (IsPrize()) {
        applyCountText->SetText(std::to_string(product.exchange_count()));
        // The player has to agree anew. The toggle is cleared without notifying, so OnAgreeChanged
        // does not run and the covered state is set by hand on the next line.
        agreeToggle->SetIsOnWithoutNotify(false);
        Cover(true);
        SetOkCaption(Localize("応募する"));
    } else {
        if (product.exchange_limit() >= 1) {
            limitItemObject->SetActive(true);
            // With a limit of 5 and 2 already exchanged, "3" shows in the normal colour; at 0 or
            // below it takes the error colour.
            const int left = product.exchange_limit() - product.exchange_count();
            limitCountText->SetText(std::to_string(left));
            limitCountText->SetColor(left <= 0 ? GiftCatalogDefines::ERROR_TEXT_COLOR
                                               : GiftCatalogDefines::NORMAL_TEXT_COLOR);
            limitCountMaxText->SetText(std::to_string(product.exchange_limit()));
        }
        // isLack comes from the caller and is not worked out from ticketAmount, so the two passed
        // values have to agree.
        Cover(isLack || IsLimitReached());
        SetOkCaption(Localize("交換する"));
    }

    const std::int64_t unitPrice = product.price_info().amount();
    // A score type without a sprite leaves both icons as they were.
    if (const Ref<Sprite> badge = giftCatalogGradeSpriteHolder->Get(product.price_info().score_type())) {
        unitPriceIcon->SetSprite(badge);
        ticketIcon->SetSprite(badge);
    }
    unitPriceText->SetText("×" + std::to_string(unitPrice));
    cntText->SetText(std::to_string(numberOfOrders));
    ticketAmountBefore->SetText(std::to_string(ticketAmount));
    ticketAmountBefore->SetColor(GiftCatalogDefines::NORMAL_TEXT_COLOR);
    // Not even one order can be paid, so both amounts show the unchanged tickets and both steppers
    // go off. The return skips UpdateCounter, which would show a negative rest: 2 tickets at a
    // price of 5 would give -3 for one order.
    if (ticketAmount < unitPrice) {
        ticketAmountBefore->SetColor(GiftCatalogDefines::ERROR_TEXT_COLOR);
        ticketAmountAfter->SetColor(GiftCatalogDefines::ERROR_TEXT_COLOR);
        ticketAmountAfter->SetText(std::to_string(ticketAmount));
        SetSwitchedOn(*increaseButton, false, OffTap::Refused, increaseDisableObject.Get());
        SetSwitchedOn(*decreaseButton, false, OffTap::Refused, decreaseDisableObject.Get());
        return;
    }
    // UpdateQty draws the rest only when it accepts the number, and it refuses 1 once the exchange
    // limit is reached; this call fills the texts in that case too.
    UpdateCounter();
    UpdateQty(1);
}

void GiftCatalogConfirmPopupLayer::UpdateCounter()
{
    cntText->SetText(std::to_string(numberOfOrders));
    // With 10 tickets at a price of 3, two orders leave 4. A rest of 0 takes the error colour as
    // well, although such an order can still go.
    const std::int64_t rest = ticketAmount - product.price_info().amount() * numberOfOrders;
    ticketAmountAfter->SetText(std::to_string(rest));
    ticketAmountAfter->SetColor(rest < 1 ? GiftCatalogDefines::ERROR_TEXT_COLOR
                                         : GiftCatalogDefines::NORMAL_TEXT_COLOR);
}

// Takes the number wanted, not a step. A refused number leaves numberOfOrders and its texts as
// they were.
void GiftCatalogConfirmPopupLayer::UpdateQty(std::int64_t qty)
{
    const std::int64_t unitPrice = product.price_info().amount();
    const std::int64_t limit = product.exchange_limit();
    const std::int64_t count = product.exchange_count();
    // A stepper that cannot step still takes the tap, which is refused below.
    SetSwitchedOn(*decreaseButton, qty >= 2, OffTap::TellsWhy, decreaseDisableObject.Get());
    // On only if one more order would fit every bound. With 10 tickets at a price of 3, a qty of 2
    // keeps it on, as three orders cost 9; a qty of 3 turns it off, as four would cost 12.
    SetSwitchedOn(*increaseButton,
                  qty < orderLimit && unitPrice * (qty + 1) <= ticketAmount && (limit < 1 || qty + 1 + count <= limit),
                  OffTap::TellsWhy, increaseDisableObject.Get());
    // Tested before orderLimit, so the balloon appears only when the tickets and the exchange
    // limit would have allowed the number. With a limit of 5 and 3 exchanged, a qty of 3 makes 6
    // and is refused without it.
    if (qty < 1 || unitPrice * qty > ticketAmount || (limit >= 1 && count + qty > limit))
        return;
    if (qty > orderLimit) {
        // Shown again, so that its appearance plays each time the limit is pressed.
        limitBalloon->SetActive(false);
        // Reached with qty one past orderLimit when stepping up from the limit; the number itself
        // stays.
        limitBalloon->SetActive(true);
        return;
    }
    numberOfOrders = qty;
    UpdateCounter();
}

void GiftCatalogConfirmPopupLayer::OnStep(int step)
{
    const std::int64_t unitPrice = product.price_info().amount();
    // Stepping makes sense only if two orders are possible. At a price of 3, 5 tickets are too few
    // because two orders cost 6, and a limit of 4 with 3 exchanged leaves just one. The test
    // against 2 alone matters when the price is 0.
    if (ticketAmount < 2 || ticketAmount < 2 * unitPrice ||
        (product.exchange_limit() >= 1 && product.exchange_limit() - product.exchange_count() < 2))
        return;
    UpdateQty(numberOfOrders + step);
}

void GiftCatalogConfirmPopupLayer::OnAgreeChanged(bool on)
{
    // Agreeing does not uncover OK by itself: at the limit, or with too few tickets, it stays
    // covered.
    Cover(isLack || IsLimitReached() || !on);
}

void GiftCatalogConfirmPopupLayer::Cover(bool covered)
{
    // okButton is not switched off itself, so disableButton has to take the taps in its place
    // while shown.
    disableButton->SetActive(covered);
}

void GiftCatalogConfirmPopupLayer::SetOkCaption(const std::string& caption)
{
    // Both buttons carry the same words, so the caption stays the same when one gives way to the
    // other.
    okButtonText->SetText(caption);
    disableButtonText->SetText(caption);
}

std::string GiftCatalogConfirmPopupLayer::DisableReason() const
{
    // The order decides which reason is told when several hold: a prize at its limit without
    // agreement asks for the agreement first, and the limit comes before the tickets. The result
    // is empty when none applies.
    if (IsPrize() && !agreeToggle->IsOn())
        return Localize("応募条件に同意してください");
    if (IsLimitReached())
        return IsPrize() ? Localize("応募上限に達しています") : Localize("交換上限に達しています");
    if (isLack)
        return Localize("くじチケットが不足しています");
    return {};
}

} // namespace Verant::Pomlet
