#include "app/shop/theme/ShopBannerItem.h"

#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

void ShopBannerItem::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(button, rawImage);
}

void ShopBannerItem::Setup(std::string url, int index)
{
    bannerUrl = std::move(url);
    itemIndex = index;
}

void ShopBannerItem::OnCreate()
{
    UiComponent::OnCreate();
    if (bannerUrl.empty())
        return;
    button->OnClick(this, [this] { OnTap(itemIndex); });
    rawImage->SetTextureAsync(bannerUrl, false, {}, false);
}

} // namespace Verant::Pomlet
