#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "engine/ui/UiComponent.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Engine {
class Text;
class Toggle;
} // namespace Engine
namespace luckyjumbo {
class BuyReply;
}

namespace Verant::Pomlet {

class ILayerHandler;
class ILuckyJumboPurchaseControlModel;
class LongPressSliderButton;
class LuckyJumboAnimationEvent;
class LuckyJumboPurchaseController;
class LuckyJumboTicketAnimation;
class Q7Button;
class Q7Slider;
class TextBalloon;

/// The count slider of the ticket purchase, with its plus and minus buttons.
class LuckyJumboSliderObject final : public UiComponent {
public:
    Ref<Q7Slider> slider;
    Ref<Q7Button> plusButton;
    Ref<Q7Button> minusButton;

    void Describe(Fields& fields) override;
};

/// How many tickets to buy, from 1 to 1000: the tickets and GP before and after, the price, the stock, a balloon
/// that tells why a count cannot be bought, and the choice to buy single tickets in place of a consecutive run.
class LuckyJumboBuyTicketsLayer final : public AbstractSubLayer {
public:
    /// Why the chosen count can or cannot be bought.
    enum class BuyState { NONE = 0, BUY_OK, SOLD_OUT, LESS_GP, OWN_LIMIT, OVER_TICKETS };

    static constexpr int SliderMaxValue = 1000;

    /// `buyMaxNum` 0 or less is no limit; `ownGpNum` is the player's GP.
    void Setup(int ownTicketNum, std::int64_t ownGpNum, int buyMaxNum, int onePrice, int currentStock,
               Callback<void(const std::string&)> playSE, Callback<> showBuyGpPopup, Callback<> onClose);
    void SetupPurchaseController(int price, ILayerHandler& layerHandler,
                                 Callback<void(Ref<const ::luckyjumbo::BuyReply>)> onPurchaseSucceeded,
                                 ILuckyJumboPurchaseControlModel& model);
    /// The player's GP after a visit to the GP shop.
    void ResetOwnGpNum(std::int64_t ownGp);
    /// A polled stock.
    void UpdateStock(int stock);
    /// After a purchase: what the player holds now, and the slider back at 1.
    void UpdateAfterPurchase(int stock, int ownTickets, std::int64_t ownGp);
    /// Locks or frees the count controls.
    void AllowValueChange(bool allow);
    void ForceSetSliderValue(float value);

    /// The first reason that forbids the count, or `BUY_OK`.
    static BuyState BuyStateOf(int stock, int buyMax, int owned, int count, std::int64_t gp, std::int64_t total);

    int CurrentSelectTicketNum() const { return currentSelectTicketNum; }
    BuyState CurrentBuyState() const { return currentBuyState; }

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }

private:
    void OnValueChanged(float value);
    void IncrementValue();
    void DecrementValue();
    void SetBuyState(int value, std::int64_t totalPrice);
    void OnDisableButton();
    void ShowFigures();

    Ref<Node> layer;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> buyButton;
    Ref<Q7Button> buyNgButton;
    Ref<Text> countNumText;
    Ref<Text> beforeTicketText;
    Ref<Text> beforeGpText;
    Ref<Text> afterTicketText;
    Ref<Text> afterGpText;
    Ref<Text> ticketNumText;
    Ref<Text> gpSumText;
    Ref<LuckyJumboSliderObject> sliderObject;
    std::vector<Ref<LongPressSliderButton>> longPressSliderButtons;
    Ref<Toggle> buyIndividuallyToggle;
    Ref<TextBalloon> balloon;
    Ref<LuckyJumboTicketAnimation> ticketAnimation;
    Ref<LuckyJumboAnimationEvent> ticketAnimationEvent;
    Ref<LuckyJumboPurchaseController> purchaseController;

    int buyMaxNum = 0;
    int onePrice = 0;
    int currentSelectTicketNum = 1;
    int ownTicketNum = 0;
    std::int64_t ownGpNum = 0;
    int currentStock = 0;
    BuyState currentBuyState = BuyState::NONE;
    Callback<> showBuyGpPopup;
    Callback<> onClose;
};

} // namespace Verant::Pomlet
