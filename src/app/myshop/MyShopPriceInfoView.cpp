#include "app/myshop/MyShopPriceInfoView.h"

#include "app/ui/widgets/Q7Button.h"
#include "engine/core/Format.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(MyShopPriceInfoView);

void MyShopPriceInfoView::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(priceText, profitText, confirmChangePriceButton, confirmSellButton, inputParent, showPriceParent,
           inputPriceParent);
}

void MyShopPriceInfoView::CompleteInput(int price, int profit, MyShopDefines::ItemDetailViewType viewType)
{
    confirmChangePriceButton->SetInteractable(viewType == MyShopDefines::ItemDetailViewType::Edit);
    confirmSellButton->SetInteractable(viewType == MyShopDefines::ItemDetailViewType::Sell);
    inputPriceParent->SetActive(false);
    showPriceParent->SetActive(true);
    inputParent->SetActive(false);
    isPriceEntered = true;
    UpdatePrice(price, profit);
}

void MyShopPriceInfoView::UpdatePrice(int price, int profit)
{
    priceText->SetText(FormatGrouped(price) + "GP");
    profitText->SetText(FormatGrouped(profit) + "GP");
}

} // namespace Verant::Pomlet
