/*
 * Shows a picture announcement and routes its two buttons. The layer hands the master data to its
 * controller and itself as the click target; the controller fills the parts and calls back on a
 * tap. The footer button's link goes on to the opener's target.
 */
#include "app/shop/top/ImageAnnouncePopupLayer.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "master/gacha_master.pb.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(ImageAnnouncePopupUiController);
REGISTER_COMPONENT(ImageAnnouncePopupLayer);

void ImageAnnouncePopupUiController::Describe(Fields& fields)
{
    UiComponent::Describe(fields);
    FIELDS(titleText, headerText, buttonText, closeButton, footerButton, mainImage, imageRectTransform);
}

void ImageAnnouncePopupUiController::Setup(const ::master::GachaPopupMaster& master, IImageAnnouncePopup& target)
{
    // Kept as a plain pointer that the button handlers follow at each click, so the target has to
    // live as long as the buttons can be pressed.
    popup = &target;
    const float width = imageRectTransform->Width();
    // The frame's own proportions hold until a picture has loaded; a frame without size leaves the
    // ratio as it was.
    if (width > 0 && imageRectTransform->Height() > 0)
        ratio = width / imageRectTransform->Height();
    titleText->SetText(master.title());
    headerText->SetText(master.header_text());
    buttonText->SetText(master.button_text());
    headerText->SetActive(!master.header_text().empty());
    buttonText->SetActive(!master.button_text().empty());
    if (!master.image_url().empty())
        mainImage->SetTextureAsync(master.image_url(), false, {this, &ImageAnnouncePopupUiController::Fit}, false);
    closeButton->OnClick(this, [this] { popup->OnClickCloseButton(); });
    footerButton->OnClick(this, [this] { popup->OnClickFooterButton(); });
}

// Runs when the picture load calls back. A missing or empty texture leaves the frame alone and
// keeps zero out of the division.
void ImageAnnouncePopupUiController::Fit()
{
    const auto& texture = mainImage->GetTexture();
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0)
        return;
    // A picture of 800 by 400 gives 2, so a frame 600 wide becomes 300 high.
    ratio = static_cast<float>(texture->Width()) / static_cast<float>(texture->Height());
    // The frame keeps its width and takes the picture's proportions.
    imageRectTransform->SetHeight(imageRectTransform->Width() / ratio);
}

void ImageAnnouncePopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(uiController);
}

Task<Ref<ImageAnnouncePopupLayer>> ImageAnnouncePopupLayer::OpenLayer(Ref<ILayerHandler> layers)
{
    co_return co_await layers->AddLayerAsync<ImageAnnouncePopupLayer>(LayerType::Middle, SubLayerType::ImagePopup);
}

// Needed after OpenLayer, which adds the layer without content. The target is held by pointer and
// must outlast the popup's use of it.
void ImageAnnouncePopupLayer::Setup(const ::master::GachaPopupMaster& master, IImagePopupActionSettable& target)
{
    settable = &target;
    link = master.link();
    uiController->Setup(master, *this);
}

void ImageAnnouncePopupLayer::OnClickFooterButton()
{
    // The link is followed first; the popup goes after.
    if (settable)
        settable->OnClickFooterButton(link);
    Close();
}

void ImageAnnouncePopupLayer::OnClickCloseButton()
{
    Close();
}

} // namespace Verant::Pomlet
