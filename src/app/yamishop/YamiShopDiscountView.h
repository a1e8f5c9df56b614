#pragma once

#include "app/Prelude.h"
#include "engine/core/Color.h"

namespace Engine {
class Fields;
class Graphic;
class Node;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class YamiShopItemData;

/// An item's discount as its row and its purchase screen show it: the list price struck through in the price's
/// colour, and the discount price with the share taken off. Whether it shows is the caller's: the row follows the
/// discount's term, the purchase screen keeps what it found when it opened.
struct YamiShopDiscountView {
    Ref<Graphic> discountLine;
    Ref<Node> discountObject;
    Ref<Engine::Text> discountDdText;
    Ref<Engine::Text> discountPercentageText;

    void Describe(Fields& fields);
    void Show(const YamiShopItemData& item, bool shown, Color priceColour) const;
};

} // namespace Verant::Pomlet
