#pragma once

#include "app/Prelude.h"
#include "engine/scene/Component.h"

#include <string>

namespace luckyjumbo {
class BuyReply;
}

namespace Verant::Pomlet {

class ILayerHandler;
class ILuckyJumboPurchaseControlModel;
class LuckyJumboBuyTicketsLayer;

/// The purchase's steps behind the ticket purchase screen: the question before a purchase, the purchase itself, and
/// the popup that the server's answer calls for. The count controls stay locked from the question until an outcome
/// that lets the player choose again; an outcome that ends the purchase closes the screen.
class LuckyJumboPurchaseController final : public Component {
public:
    void Setup(int price, ILayerHandler& layerHandler, ILuckyJumboPurchaseControlModel& model,
               Callback<void(Ref<const ::luckyjumbo::BuyReply>)> onPurchaseSucceeded,
               LuckyJumboBuyTicketsLayer& buyTicketsLayer);

    /// Asks whether to spend the GP on `buyNum` tickets, and buys them on a yes while they are on sale.
    void OpenBuyTicketConfirm(int buyNum, bool isBuySingle);
    /// Asks whether to buy as single tickets when too few remain for a run; a stock below 1 says sold out instead.
    void ShowPurchaseWarningPopup(std::string bodyText, int buyNum, bool isBuySingle, int stock);
    /// Says that the tickets are sold out; its button closes the purchase screen.
    void ShowSoldOutPopup();
    void AllowSliderValueChange();
    void CloseBuyTicketLayer();

    /// The question's text, with the note for single tickets; the figures in 64 bits.
    static std::string ConfirmText(int buyNum, int price, bool isBuySingle);

private:
    Task<> OpenBuyTicketConfirmFlow(int buyNum, bool isBuySingle);
    Task<> BuyTicket(int buyNum, bool isBuySingle);
    Task<> ShowPopupByPurchaseResult(Ref<const ::luckyjumbo::BuyReply> reply, int buyNum);
    Task<> ShowPurchaseWarningFlow(std::string bodyText, int buyNum, bool isBuySingle, int stock);
    Task<> ShowSoldOutFlow();
    Task<> ShowOutOfDatePopup();
    Task<> ShowNoticeAndAllow(std::string text);

    int price = 0;
    Weak<ILayerHandler> layerHandler;
    Weak<ILuckyJumboPurchaseControlModel> model;
    Weak<LuckyJumboBuyTicketsLayer> buyTicketsLayer;
    Callback<void(Ref<const ::luckyjumbo::BuyReply>)> onPurchaseSucceeded;
};

} // namespace Verant::Pomlet
