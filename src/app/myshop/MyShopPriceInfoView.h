#pragma once

#include "app/Prelude.h"
#include "app/myshop/MyShopDefines.h"
#include "engine/ui/UiComponent.h"

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class Q7Button;

/// The price block of the item detail popup for an item of the player's own shop: the entered price, what the player
/// receives for it, and whether a price has been entered at all.
class MyShopPriceInfoView : public UiComponent {
public:
    /// A price has been accepted: the confirm button of the view type becomes usable and the price shows.
    void CompleteInput(int price, int profit, MyShopDefines::ItemDetailViewType viewType);
    /// Each in thousands, followed by "GP".
    void UpdatePrice(int price, int profit);
    /// False until the first accepted price; the popup asks before it closes once one is.
    bool IsPriceEntered() const { return isPriceEntered; }

    void Describe(Fields& fields) override;

private:
    Ref<Text> priceText;
    Ref<Text> profitText;
    Ref<Q7Button> confirmChangePriceButton;
    Ref<Q7Button> confirmSellButton;
    Ref<Node> inputParent;
    Ref<Node> showPriceParent;
    Ref<Node> inputPriceParent;

    bool isPriceEntered = false;
};

} // namespace Verant::Pomlet
