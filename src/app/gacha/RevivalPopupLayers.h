#pragma once

#include "app/core/layer/ScalePopupLayer.h"
#include "app/shopmodel/PomletShopReleaseData.h"

#include <string>
#include <vector>

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

class ILayerHandler;
class Q7Button;
class Q7Image;
class Q7RawImage;

/// Shown when the player opens a revival ticket from the gift box: its main button leads to the shop to choose the
/// theme to bring back, and may be pressed again while the popup is open.
class GachaRevivalPopupLayer final : public ScalePopupLayer {
public:
    /// Opens one on the middle layer of the handler given.
    static Task<Ref<GachaRevivalPopupLayer>> OpenLayerAsync(Ref<ILayerHandler> layerHandler);
    /// `onGachaSelect` is the gift box's answer, which carries the gift it was opened from.
    void Setup(Callback<> onGachaSelect);

    void Describe(Fields& fields) override;

private:
    Ref<Q7Button> gachaSelectButton;
    Ref<Q7Button> cancelButton;
    Ref<Q7Button> closeButton;
};

/// Confirms bringing back the theme chosen from the revival tickets' list: the ticket, the theme's picture, its
/// revival period when it runs again already, and the period the ticket would give.
class ShopRevivalConfirmPopupLayer final : public ScalePopupLayer {
public:
    /// `onRevival` is told whether the running revival is extended (true) or the theme is revived anew.
    void Setup(const std::string& itemId, const PomletShopReleaseData& data, Callback<void(bool)> onRevival);

    void Describe(Fields& fields) override;

private:
    void UpdateUi(const PomletShopReleaseData& theme, const std::string& itemId);
    void OnClickRevivalButton();

    Ref<Q7Image> itemImage;
    Ref<Q7RawImage> gachaImage;
    Ref<Text> revivalDateText;
    Ref<Q7Button> revivalButton;
    Ref<Q7Button> cancelButton;
    Ref<Text> revivalTicketDateText;
    std::vector<Ref<Node>> revivalObjects;
    Ref<Q7Button> closeButton;
    Callback<void(bool)> onRevival;
    bool isRepublished = false;
};

} // namespace Verant::Pomlet
