/*
 * Lets the player choose how many tickets to buy and shows at once what that count costs and
 * whether it can be bought. Setup stores the holdings, limit, price and stock. Slider moves and
 * the plus and minus buttons all end in OnValueChanged, which stores the count, redraws the
 * figures, works out the buy state and drives the ticket animation. The buy state decides whether
 * the refusing button is shown and what a tap on it does. A polled stock or a finished purchase
 * runs the same state check on the new values.
 */
#include "app/luckyjumbo/purchase/LuckyJumboBuyTicketsLayer.h"

#include "app/localization/LocalizeManager.h"
#include "app/luckyjumbo/LuckyJumboAnimationEvent.h"
#include "app/luckyjumbo/purchase/LuckyJumboPurchaseController.h"
#include "app/luckyjumbo/purchase/LuckyJumboTicketAnimation.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/PomletScrollRefresh.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/TextBalloon.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Toggle.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(LuckyJumboSliderObject);
REGISTER_COMPONENT(LuckyJumboBuyTicketsLayer);

void LuckyJumboSliderObject::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(slider, plusButton, minusButton);
}

void LuckyJumboBuyTicketsLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(layer, closeButton, buyButton, buyNgButton, countNumText, beforeTicketText, beforeGpText, afterTicketText,
           afterGpText, ticketNumText, gpSumText, sliderObject, longPressSliderButtons, buyIndividuallyToggle, balloon,
           ticketAnimation, ticketAnimationEvent, purchaseController);
}

Task<> LuckyJumboBuyTicketsLayer::OnOpen()
{
    SafeAreaExpansionBottom(*layer->Get<RectTransform>());
    closeButton->SetOnClick(this, [this] { Close(); });
    // The count and the toggle are read at the moment of the tap, so the confirmation gets the
    // latest choice.
    buyButton->SetOnClick(this, [this] {
        purchaseController->OpenBuyTicketConfirm(currentSelectTicketNum, buyIndividuallyToggle->IsOn());
    });
    buyNgButton->SetOnClick(this, [this] { OnDisableButton(); });
    sliderObject->slider->OnValueChanged(this, [this](float value) { OnValueChanged(value); });
    sliderObject->plusButton->SetOnClick(this, [this] { IncrementValue(); });
    sliderObject->minusButton->SetOnClick(this, [this] { DecrementValue(); });
    co_await AbstractSubLayer::OnOpen();
}

Task<> LuckyJumboBuyTicketsLayer::OnClose(CloseMode mode)
{
    // The owner's callback runs before the base class closes the layer, and it may be unset.
    if (onClose)
        onClose();
    co_await AbstractSubLayer::OnClose(mode);
}

void LuckyJumboBuyTicketsLayer::Setup(int ownTickets, std::int64_t ownGp, int buyMax, int price, int stock,
                                      Callback<void(const std::string&)> playSE, Callback<> showGpPopup,
                                      Callback<> close)
{
    ownTicketNum = ownTickets;
    ownGpNum = ownGp;
    buyMaxNum = buyMax;
    onePrice = price;
    currentStock = stock;
    showBuyGpPopup = std::move(showGpPopup);
    onClose = std::move(close);
    beforeTicketText->SetText(FormatGrouped(ownTicketNum));
    beforeGpText->SetText(FormatGrouped(ownGpNum));
    countNumText->SetText(FormatGrouped(currentStock));
    ticketAnimation->Setup(playSE);
    // The sound callback goes to two receivers: the first gets a copy and the second takes it by
    // move, so this line has to stay after the one above.
    ticketAnimationEvent->Setup(std::move(playSE));
    const auto& slider = sliderObject->slider;
    slider->SetRange(1, SliderMaxValue);
    // Set silently, because the lines below fill in the figures, the buy state and the animation
    // for a count of 1 themselves.
    slider->SetValueWithoutNotify(1);
    currentSelectTicketNum = 1;
    ShowFigures();
    SetBuyState(currentSelectTicketNum, static_cast<std::int64_t>(currentSelectTicketNum) * onePrice);
    ticketAnimation->OnValueChanged(1, true);
}

void LuckyJumboBuyTicketsLayer::SetupPurchaseController(
    int price, ILayerHandler& layerHandler, Callback<void(Ref<const ::luckyjumbo::BuyReply>)> onPurchaseSucceeded,
    ILuckyJumboPurchaseControlModel& model)
{
    // The price is passed separately and not taken from the layer's own field, so both setup calls
    // need the same value for the confirmation to match the figures shown here.
    purchaseController->Setup(price, layerHandler, model, std::move(onPurchaseSucceeded), *this);
}

void LuckyJumboBuyTicketsLayer::ShowFigures()
{
    // In 64 bits: a thousand tickets at a high price outgrow 32.
    const std::int64_t total = static_cast<std::int64_t>(currentSelectTicketNum) * onePrice;
    afterTicketText->SetText(FormatGrouped(static_cast<long long>(ownTicketNum) + currentSelectTicketNum));
    // Can go below zero: with 2000 GP and 10 tickets at 300 the total is 3000 and this shows
    // -1000. The buy state refuses such a count.
    afterGpText->SetText(FormatGrouped(ownGpNum - total));
    ticketNumText->SetText(FormatGrouped(currentSelectTicketNum));
    gpSumText->SetText(FormatGrouped(total));
}

void LuckyJumboBuyTicketsLayer::OnValueChanged(float value)
{
    // Read before the count is overwritten; the animation needs it to know whether the count went
    // up.
    const int previous = currentSelectTicketNum;
    // The cast drops any fraction, so 7.9 counts as 7.
    currentSelectTicketNum = static_cast<int>(value);
    ShowFigures();
    SetBuyState(currentSelectTicketNum, static_cast<std::int64_t>(currentSelectTicketNum) * onePrice);
    ticketAnimation->OnValueChanged(static_cast<float>(currentSelectTicketNum), previous < currentSelectTicketNum);
}

void LuckyJumboBuyTicketsLayer::IncrementValue()
{
    // Stops at the top of the slider's range, so a tap at 1000 redraws nothing and starts no
    // animation.
    if (currentSelectTicketNum >= SliderMaxValue)
        return;
    // The slider moves silently and OnValueChanged is then called by hand, so one tap is handled
    // once. Were the slider to notify too, the second run would find the count unchanged and tell
    // the animation that it had not gone up.
    sliderObject->slider->SetValueWithoutNotify(static_cast<float>(currentSelectTicketNum + 1));
    OnValueChanged(static_cast<float>(currentSelectTicketNum + 1));
}

void LuckyJumboBuyTicketsLayer::DecrementValue()
{
    if (currentSelectTicketNum <= 1)
        return;
    sliderObject->slider->SetValueWithoutNotify(static_cast<float>(currentSelectTicketNum - 1));
    OnValueChanged(static_cast<float>(currentSelectTicketNum - 1));
}

// The order of the checks decides which reason the player sees. With stock 5, a limit of 100, 95
// owned and a count of 10, both the limit (105 > 100) and the stock (5 < 10) forbid it, and
// OWN_LIMIT is reported because it is tested first.
LuckyJumboBuyTicketsLayer::BuyState LuckyJumboBuyTicketsLayer::BuyStateOf(int stock, int buyMax, int owned, int count,
                                                                          std::int64_t gp, std::int64_t total)
{
    if (stock < 1)
        return BuyState::SOLD_OUT;
    // A limit of 0 or less skips this check. Reaching the limit exactly is allowed: 90 owned plus
    // 10 is not above 100. The sum is made in 64 bits so that it cannot overflow.
    if (buyMax > 0 && static_cast<std::int64_t>(owned) + count > buyMax)
        return BuyState::OWN_LIMIT;
    if (stock < count)
        return BuyState::OVER_TICKETS;
    // Spending everything is allowed: 3000 GP against a total of 3000 leaves 0 and passes.
    if (gp - total < 0)
        return BuyState::LESS_GP;
    return BuyState::BUY_OK;
}

void LuckyJumboBuyTicketsLayer::SetBuyState(int value, std::int64_t totalPrice)
{
    // Kept in a field because a later tap on the refusing button acts on this result.
    currentBuyState = BuyStateOf(currentStock, buyMaxNum, ownTicketNum, value, ownGpNum, totalPrice);
    switch (currentBuyState) {
    case BuyState::SOLD_OUT:
        balloon->SetText(Localize("完売しました"));
        break;
    case BuyState::OWN_LIMIT:
        balloon->SetText(Localize("購入上限を超えています"));
        break;
    case BuyState::OVER_TICKETS:
        balloon->SetText(Localize("残り枚数を超えています"));
        break;
    // LESS_GP needs no balloon text, since OnDisableButton answers it with the GP popup.
    default:
        break;
    }
    buyNgButton->GetNode().SetActive(currentBuyState != BuyState::BUY_OK);
}

void LuckyJumboBuyTicketsLayer::OnDisableButton()
{
    switch (currentBuyState) {
    case BuyState::SOLD_OUT:
    case BuyState::OWN_LIMIT:
    case BuyState::OVER_TICKETS:
        // The text was already set by SetBuyState when the state was worked out, so here the
        // balloon only has to be shown and played.
        balloon->GetNode().SetActive(true);
        balloon->Play();
        break;
    case BuyState::LESS_GP:
        if (showBuyGpPopup)
            showBuyGpPopup();
        break;
    default:
        break;
    }
}

// The slider, the long-press buttons and the plus and minus buttons are locked together, since any
// of them could otherwise still change the count.
void LuckyJumboBuyTicketsLayer::AllowValueChange(bool allow)
{
    sliderObject->slider->SetInteractable(allow);
    for (const auto& button : longPressSliderButtons)
        button->SetAllowValueChange(allow);
    SetSwitchedOn(*sliderObject->plusButton, allow);
    SetSwitchedOn(*sliderObject->minusButton, allow);
}

void LuckyJumboBuyTicketsLayer::ForceSetSliderValue(float value)
{
    // Unlike the silent setter used by the plus and minus buttons, this one notifies, so the
    // figures and the buy state follow through OnValueChanged.
    sliderObject->slider->SetValue(value);
}

void LuckyJumboBuyTicketsLayer::UpdateStock(int stock)
{
    currentStock = stock;
    countNumText->SetText(FormatGrouped(currentStock));
    // The chosen count stays, but whether it can be bought may change: with 20 chosen, a stock
    // falling from 25 to 15 turns BUY_OK into OVER_TICKETS.
    SetBuyState(currentSelectTicketNum, static_cast<std::int64_t>(currentSelectTicketNum) * onePrice);
}

void LuckyJumboBuyTicketsLayer::UpdateAfterPurchase(int stock, int ownTickets, std::int64_t ownGp)
{
    // The new holdings are stored before UpdateStock, which checks the count against them; in the
    // other order the state would rest on the holdings from before the purchase.
    ownTicketNum = ownTickets;
    ownGpNum = ownGp;
    UpdateStock(stock);
    beforeTicketText->SetText(FormatGrouped(ownTicketNum));
    beforeGpText->SetText(FormatGrouped(ownGpNum));
    ShowFigures();
    // Back to one ticket without a flight or a sound.
    ticketAnimation->SetActive(false);
    // The notifying setter is used so that OnValueChanged brings the count and the buy state back
    // to one ticket as well.
    sliderObject->slider->SetValue(1);
    ticketAnimation->SetActive(true);
}

void LuckyJumboBuyTicketsLayer::ResetOwnGpNum(std::int64_t ownGp)
{
    // Stored first, as the figure after the purchase is worked out from it: 5000 GP with 3 tickets
    // at 300 shows 4100.
    ownGpNum = ownGp;
    beforeGpText->SetText(FormatGrouped(ownGpNum));
    afterGpText->SetText(FormatGrouped(ownGpNum - static_cast<std::int64_t>(currentSelectTicketNum) * onePrice));
}

} // namespace Verant::Pomlet
