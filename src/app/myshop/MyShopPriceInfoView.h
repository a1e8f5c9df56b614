#pragma once

#include "app/Prelude.h"
#include "app/ui/items/ItemPriceEntry.h"
#include "app/ui/items/MyShopDefines.h"
#include "engine/ui/controls/InputRules.h"

#include <string>

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class MyShopTextInput;
class Q7Button;

/// The price block of the item detail popup for an item of the player's own shop: the entry of a price within the
/// server's bounds, the entered price and what the player receives for it, and whether a price has been entered at
/// all. A price outside the bounds reopens the entry with the reason.
class MyShopPriceInfoView : public ItemPriceEntry {
public:
    /// Given the price and a way to answer whether it was taken.
    using OnPrice = Callback<void(int price, Callback<void(bool)> result)>;

    /// Binds the entry: `onEnteringPrice` hears when it opens (true) and closes (false).
    void Setup(OnPrice onTextInputCompleted, Callback<void(bool)> onEnteringPrice, int minPrice, int maxPrice,
               const std::string& overPriceErrorMessage, const std::string& underPriceErrorMessage);
    void OpenTextInput(int maxCharCount, int minNumber, int maxNumber, ContentType contentType, LineType lineType,
                       bool enableWritingCallback, OnPrice onTextInputCompleted, std::string overPriceErrorMessage,
                       std::string underPriceErrorMessage);
    /// Judges the submitted text, and hands on a price within the bounds.
    void SendInputPrice(const std::string& message);
    /// A price has been accepted: the confirm button of the view type becomes usable and the price shows.
    void CompleteInput(int price, int profit, MyShopDefines::ItemDetailViewType viewType);
    /// Each in thousands, followed by "GP".
    void UpdatePrice(int price, int profit);
    /// False until the first accepted price; the popup asks before it closes once one is.
    bool IsPriceEntered() const override { return isPriceEntered; }

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    void Reopen(const std::string& message);

    Ref<Text> priceText;
    Ref<Text> profitText;
    Ref<Q7Button> confirmChangePriceButton;
    Ref<Q7Button> confirmSellButton;
    Ref<Node> inputParent;
    Ref<Node> showPriceParent;
    Ref<Node> inputPriceParent;
    Ref<Q7Button> priceInputHideButton;
    Ref<MyShopTextInput> myShopTextInput;

    OnPrice onTextInputCompleted;
    Callback<void(bool)> onEnteringPrice;
    bool enableWritingCallback = false;
    std::string overPriceErrorMessage;
    std::string underPriceErrorMessage;
    bool isPriceEntered = false;
};

} // namespace Verant::Pomlet
