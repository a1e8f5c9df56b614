#pragma once

#include "app/Prelude.h"
#include "engine/ui/UiComponent.h"

#include <string>
#include <vector>

namespace Engine {
class ScrollSnap;
class Toggle;
} // namespace Engine

namespace Verant::Pomlet {

class Q7Button;
class Q7RawImage;

/// One page of a shop's banner carousel: it loads its picture once copied, and a tap tells `OnTap` its place.
class ShopBannerItem : public UiComponent {
public:
    /// Only keeps the two; the copy made afterwards loads the picture.
    void Setup(std::string url, int index);
    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;
    /// The banner at `index` was tapped.
    virtual void OnTap(int index) = 0;

private:
    Ref<Q7Button> button;
    Ref<Q7RawImage> rawImage;
    std::string bannerUrl;
    int itemIndex = 0;
};

/// Fills a shop's banner carousel: a copy of `prototype` a picture, in order, and a copy of `dot` a banner in the
/// carousel's pagination, the dots of an earlier fill taken out. A device with little memory keeps the first five.
/// Both prototypes stay hidden; the carousel shows its first banner.
void FillBannerCarousel(ScrollSnap& carousel, const Ref<ShopBannerItem>& prototype, Toggle& dot,
                        const std::vector<std::string>& urls);

/// Turns the carousel on to its next banner, from the last to the first.
void TurnBanner(ScrollSnap& carousel);

} // namespace Verant::Pomlet
