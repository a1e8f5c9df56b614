#pragma once

#include "app/ui/popup/ReviewPopupLayer.h"

namespace Engine {
class RawImage;
class Text;
} // namespace Engine
namespace gacha {
class ConfirmRevivalGachaData;
}

namespace Verant::Pomlet {

class RawImageLoader;

/// Tells the player that a gacha of old is back for a while, with its banner; one button leads to the shop.
class RevivalGachaRemindPopupLayer final : public ScalePopupLayer {
public:
    void Describe(Fields& fields) override;
    void Setup(const ::gacha::ConfirmRevivalGachaData& entry, RawImageLoader& images, Callback<> onOpenShop,
               Callback<> onClose);

private:
    Ref<Q7Button> shopButton;
    Ref<Q7Button> closeButton;
    Ref<RawImage> bannerImage;
    Ref<Node> bannerPlaceholder;
    /// When the revival runs.
    Ref<Text> periodText;
};

} // namespace Verant::Pomlet
