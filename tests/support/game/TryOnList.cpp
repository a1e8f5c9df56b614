/*
 * Finds a good's button by its item id, looking through the try-on cells again until one matches.
 */
#include "support/game/TryOnList.h"

#include "support/UiTest.h"

#include "app/shop/theme/ShopItemListLayout.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet {

Ref<Node> TryOnCell(Engine::UiTest& test, const std::string& itemId)
{
    Ref<Node> found;
    test.RunUntil(
        [&] {
            // Buttons outside a `ShopGachaItemCell` are passed over; with no break, the last of
            // several matches is kept.
            for (const Ref<Node>& button : test.FindAll("DeroverShopTryLayer/cellButton"))
                if (const Ref<ShopGachaItemCell> cell = button->GetInParents<ShopGachaItemCell>();
                    cell && cell->CurrentItemId() == itemId)
                    found = button;
            return static_cast<bool>(found);
        },
        "the good in the try-on list");
    return found;
}

} // namespace Verant::Pomlet
