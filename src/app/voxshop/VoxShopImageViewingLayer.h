#pragma once

#include "app/shop/theme/ShopImageViewingLayer.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {

/// The club shop's signage pictures, full screen, opened on the picture that the board shows: the shop's picture
/// viewer without words, fading in and out.
class VoxShopImageViewingLayer final : public ShopImageViewingLayer {
public:
    void Setup(std::vector<std::string> urls, int currentImageNumber)
    {
        ShopImageViewingLayer::Setup(currentImageNumber, {}, std::move(urls), {});
    }

protected:
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::FADE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::FADE_OUT; }
};

} // namespace Verant::Pomlet
