#pragma once

#include "app/Prelude.h"
#include "engine/ui/UiComponent.h"

#include <string>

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

} // namespace Verant::Pomlet
