/*
 * Keeps the card's state in a model and copies it onto the scene. SetProfile and SetCapture change
 * the model's flags and then call UpdateVisible, while SetFrame swaps the frame and applies the
 * same flags to the new one. Init must come before SetProfile, SetCapture and SetFrameColor, since
 * they use the model without testing for it.
 */
#include "app/qr/main/QRMainUIController.h"

#include "app/assets/AssetHandler.h"
#include "app/ui/OthersText.h"
#include "engine/core/Strings.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/scene/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/assets/AssetWaiter.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(QRUserInfoView);
REGISTER_COMPONENT(QROutFrameView);
REGISTER_COMPONENT(QRMainUIController);

void QRUserInfoView::Describe(Fields& fields)
{
    FIELDS(homName, mycode, qr);
}

void QRUserInfoView::Init(const QRUserInfoValueObject& userInfo)
{
    // The name is the player's own words: shown as typed, and kept whole, shrunk before it wraps, in every frame.
    TextStyle whole = homName->Style();
    whole.keepWords = true;
    homName->SetStyle(whole);
    homName->SetText(OthersText(userInfo.HomName));
    mycode->SetText("ID: " + userInfo.Mycode);
    qr->SetTexture(userInfo.QRImage);
    qr->SetEnabled(static_cast<bool>(userInfo.QRImage));
    // Without a code, which the next opening tries again to make, its white square stays away as well, rather than
    // stand empty beside the name.
    if (const Ref<Node> square = qr->GetNode().Parent())
        square->SetActive(static_cast<bool>(userInfo.QRImage));
}

void QROutFrameView::Describe(Fields& fields)
{
    FIELDS(images);
}

void QROutFrameView::SetColor(const Color& color)
{
    for (const Ref<Graphic>& image : images)
        image->SetColor(color);
}

void QRMainUIModel::SetProfile(Ref<Texture> texture)
{
    if (texture)
        ProfileImage = std::move(texture);
    // Set for a missing texture too, so a failed capture returns to the last picture. The user
    // info flag is left alone: after SetCapture the frame therefore stays active together with the
    // picture.
    IsShowProfile = true;
    IsShowFrameLine = true;
}

void QRMainUIModel::SetCapture()
{
    IsShowProfile = false;
    IsShowUserInfo = true;
    IsShowFrameLine = false;
}

void QRMainUIController::Describe(Fields& fields)
{
    FIELDS(profileImage, frameLine, frameView, content);
    OPTIONAL_FIELDS(currentFrame);
}

void QRMainUIController::Init(QRUserInfoValueObject userInfo, AssetHandler& assets)
{
    assetHandler = &assets;
    // Starts the state afresh, with picture, line and frame all flagged hidden until SetProfile or
    // SetCapture is called.
    model.emplace(std::move(userInfo));
    if (currentFrame)
        currentFrame->Init(model->UserInfoVO);
}

void QRMainUIController::SetProfile(Ref<Texture> texture)
{
    model->SetProfile(std::move(texture));
    // Tests the model's picture, not the argument, which has been moved from and may have been
    // null.
    if (model->ProfileImage)
        profileImage->SetTexture(model->ProfileImage);
    UpdateVisible();
}

void QRMainUIController::SetCapture()
{
    model->SetCapture();
    UpdateVisible();
}

void QRMainUIController::UpdateVisible()
{
    profileImage->GetNode().SetActive(model->IsShowProfile);
    frameLine->GetNode().SetActive(model->IsShowFrameLine);
    if (currentFrame)
        currentFrame->GetNode().SetActive(model->IsShowUserInfo);
}

void QRMainUIController::SetFrameColor(QRPageType page)
{
    model->SetFrameMode(page);
    // Edit gives a grey at 128/255 opacity; the other pages give white.
    frameView->SetColor(model->GetFrameColor());
}

Task<Ref<Node>> QRMainUIController::SetFrame(std::string id)
{
    if (id.empty() || !assetHandler)
        co_return nullptr;
    // The id's case differs between the two names: "Ab1" is looked up in the bundle
    // "deco/frame/items/ab1" as the template "AB1".
    const std::string bundle = Path + ToLower(id);
    // A frame that this version's bundles lack leaves the card as it is, without asking for what is not there.
    if (!assetHandler->IsListed(bundle))
        co_return nullptr;
    Ref<Template> loaded;
    try {
        // The strong reference keeps the handler alive across the load, and the wait is bound to
        // the handler's lifetime; a cancelled load ends as no frame.
        const Ref<AssetHandler> assets = assetHandler.Lock();
        loaded = co_await assets->ObjectTemplate().LoadAsync(bundle, ToUpper(id)).FirstAsync(assets->Lifetime());
    } catch (const OperationCancelled&) {
        co_return nullptr;
    }
    // The old frame is destroyed only after this test, so a failed load leaves it on the card.
    if (!loaded || !model)
        co_return nullptr;
    if (currentFrame)
        currentFrame->GetNode().Destroy();
    const Ref<Node> instance = loaded->Instantiate(Ref<Node>(content->GetNode()));
    currentFrame = instance->GetInChildren<QRUserInfoView>();
    // The frame lies over the card, so it must let touches through to what is beneath.
    instance->Add<CanvasGroup>()->SetBlocksRaycasts(false);
    // A template without the view is still placed and returned, but the card then has no current
    // frame to fill or to hide.
    if (currentFrame) {
        currentFrame->Init(model->UserInfoVO);
        currentFrame->GetNode().SetActive(model->IsShowUserInfo);
    }
    co_return instance;
}

} // namespace Verant::Pomlet
