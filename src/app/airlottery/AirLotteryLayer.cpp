/*
 * Fills the draw screen from prepared data and passes its taps on to the callbacks that Setup
 * stores. The buttons read those callbacks at the moment of a tap, so OnOpen and Setup may run in
 * either order, and a tap that finds none set is harmless. The banner is loaded asynchronously, so
 * its height is settled later, in FitBanner.
 */
#include "app/airlottery/AirLotteryLayer.h"

#include "app/airlottery/AirLotteryLayoutData.h"
#include "app/ui/widgets/OffSwitch.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace Verant::Pomlet {

REGISTER_COMPONENT(AirLotteryLayer);

void AirLotteryLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(helpButton, drawButton, drawDisableImage, cancelButton, ratioButton, titleText, descriptionText, notesText,
           bannerImage, bannerImageRectTransform, itemCounter, itemIcon, itemCounterText);
}

Task<> AirLotteryLayer::OnOpen()
{
    helpButton->OnClick(this, [this] {
        if (onHelp)
            onHelp();
    });
    // The callback runs while the screen is still open; the close follows even when no callback is
    // set.
    drawButton->OnClick(this, [this] {
        if (onDraw)
            onDraw();
        Close();
    });
    ratioButton->OnClick(this, [this] {
        if (onRatio)
            onRatio();
    });
    cancelButton->OnClick(this, [this] { Close(); });
    co_await AbstractSubLayer::OnOpen();
}

void AirLotteryLayer::Setup(const AirLotteryLayoutData& data, Callback<> help, Callback<> draw, Callback<> ratio,
                            bool canDraw)
{
    onHelp = std::move(help);
    onDraw = std::move(draw);
    onRatio = std::move(ratio);
    titleText->SetText(data.Title());
    descriptionText->SetText(data.Description());
    notesText->SetText(data.Notes());
    // The button still takes a tap, which the handler refuses.
    SetSwitchedOn(*drawButton, canDraw, OffTap::TellsWhy, drawDisableImage.Get());

    // A lottery without a required item has an empty id here, so the counter is hidden and its
    // icon and number are left unfilled.
    itemCounter->SetActive(!data.ItemId().empty());
    if (!data.ItemId().empty()) {
        itemIcon->SetItemThumbnailAsync(IconSize::S, data.ItemId());
        itemCounterText->SetText(std::to_string(data.ItemCount()));
    }

    // Without a banner address the parent node is hidden and takes the banner with it; a banner
    // without a parent is left alone.
    if (const Ref<Node> frame = bannerImage->GetNode().Parent())
        frame->SetActive(!data.BannerUrl().empty());
    if (!data.BannerUrl().empty())
        bannerImage->SetTextureAsync(data.BannerUrl(), false, {this, [this] { FitBanner(); }}, Callback<>{});
}

void AirLotteryLayer::FitBanner()
{
    // A missing or zero-sized texture keeps the present height, which also rules out a division by
    // zero below.
    const Ref<Texture>& texture = bannerImage->GetTexture();
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0)
        return;
    // The banner keeps the picture's proportions at the width the screen gives it.
    const double aspect = static_cast<double>(texture->Width()) / texture->Height();
    // A 1200 by 400 picture has an aspect of 3, so a width of 600 gives a height of 200.
    bannerImageRectTransform->SetHeight(static_cast<float>(bannerImageRectTransform->LocalRect().width / aspect));
}

} // namespace Verant::Pomlet
