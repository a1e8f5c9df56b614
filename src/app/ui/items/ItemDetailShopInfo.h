#pragma once

#include "app/Prelude.h"
#include "app/ui/items/ShopDetailInfo.h"
#include "app/ui/widgets/OffSwitch.h"
#include "engine/ui/UiComponent.h"

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class Q7Button;

/// One shop of the item detail popup: the sale's name, which can be copied, its period, a note when it has ended or
/// sells again, and the button that leads to the shop.
class ItemDetailShopInfo : public UiComponent {
public:
    /// `index` is the entry's place in the list of all sales, where the server's list tells whether it sells again.
    void Setup(const ShopDetailInfo& entry, Callback<void(const ShopDetailInfo&)> onGotoShop,
               Callback<void(const std::string&)> onCopy, bool fromShop, int index);
    /// Shows or hides the row together with its shop button.
    void ShopInfoSetActive(bool active);

    void Describe(Fields& fields) override;

private:
    Ref<Text> shopItemNameText;
    Ref<Q7Button> shopItemNameCopy;
    Ref<Node> shopPeriodParent;
    Ref<Text> shopPeriodText;
    Ref<Node> closingNote;
    Ref<Node> resaleNote;
    Ref<Node> storeClosingNote;
    Ref<Node> shopButtonParent;
    Ref<Q7Button> shopButton;
    Ref<Node> disable;
    /// What holds the shop button off: a row that offers no way to its shop, and a shop closed now, under the cover.
    enum ShopOff : std::size_t { NoWay, Closed };
    OffReasons shopOff;
    Ref<Text> shopButtonText;

    ShopDetailInfo shopDetail;
};

} // namespace Verant::Pomlet
