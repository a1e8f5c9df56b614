/*
 * Builds the pages and dots of a shop's banner carousel from a list of picture addresses, and
 * turns its pages. Each page is a copy of a hidden prototype that gets its address and place
 * through `Setup` before `OnCreate` runs, which then starts the load and listens for taps.
 * `TurnBanner` keeps no place of its own but asks the carousel for it.
 */
#include "app/shop/theme/ShopBannerItem.h"

#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/device/DeviceInfo.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/controls/ScrollSnap.h"
#include "engine/ui/controls/Toggle.h"

#include <algorithm>

namespace Verant::Pomlet {

namespace {

/// Banners a device with little memory keeps, and the memory below which it counts as little, in megabytes.
constexpr std::size_t LowMemoryBannerLimit = 5;
constexpr long long LowMemoryMegabytes = 1200;

} // namespace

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
    // A banner without an address, such as a prototype that was never set up, neither loads nor
    // answers taps.
    if (bannerUrl.empty())
        return;
    button->OnClick(this, [this] { OnTap(itemIndex); });
    rawImage->SetTextureAsync(bannerUrl, false, {}, false);
}

void FillBannerCarousel(ScrollSnap& carousel, const Ref<ShopBannerItem>& prototype, Toggle& dot,
                        const std::vector<std::string>& urls)
{
    std::size_t count = urls.size();
    // With 8 pictures such a device gets 5 banners; with 3 it gets all 3.
    if (DeviceInfo::Get().SystemMemoryMegabytes() < LowMemoryMegabytes)
        count = std::min(count, LowMemoryBannerLimit);
    // Hidden before it is copied, so that the copies start hidden too and can be set up first.
    prototype->SetActive(false);
    dot.GetNode().SetActive(false);
    carousel.RemoveAllPanels();
    const Ref<Node> dots = carousel.Pagination();
    if (dots) {
        // The dot's prototype may stand among the dots themselves; it is spared, because the loop
        // below copies it.
        for (const Ref<Node>& shown : dots->Children())
            if (shown.Get() != &dot.GetNode())
                shown->Destroy();
    }
    for (std::size_t index = 0; index < count; ++index) {
        if (dots)
            Instantiate(Ref<Node>(dot.GetNode()), dots)->SetActive(true);
        // The copy takes the picture before it is shown, which is when it loads it.
        const Ref<ShopBannerItem> banner = Instantiate(prototype, Ref<Node>(carousel.GetNode()));
        banner->Setup(urls[index], static_cast<int>(index));
        carousel.AddPanel(banner->GetNode(), static_cast<int>(index));
    }
    if (count > 0)
        carousel.JumpToPanel(0);
}

void TurnBanner(ScrollSnap& carousel)
{
    const int panels = carousel.PanelCount();
    if (panels == 0)
        return;
    const int current = carousel.TargetPanel();
    // Of 5 panels, 2 leads to 3, and 4 leads back to 0, as 4 + 1 reaches the count.
    carousel.GoToPanel(current + 1 >= panels ? 0 : current + 1);
}

} // namespace Verant::Pomlet
