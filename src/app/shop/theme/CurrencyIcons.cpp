/*
 * Sets one sprite on all the icons, the second for `secondary_coin` and the first for any other
 * currency, and leaves them as they are when the list has no such sprite.
 */
#include "app/shop/theme/CurrencyIcons.h"

#include "app/ui/widgets/Q7Image.h"
#include "enum/billing_enum.pb.h"

namespace Verant::Pomlet {

void ShowCurrency(const std::vector<Ref<Q7Image>>& icons, const std::vector<Ref<Engine::Sprite>>& sprites,
                  ::billing_enum::CurrencyType currency)
{
    const std::size_t index = currency == ::billing_enum::secondary_coin ? 1 : 0;
    if (index >= sprites.size())
        return;
    for (const Ref<Q7Image>& icon : icons)
        icon->SetSprite(sprites[index]);
}

} // namespace Verant::Pomlet
