/*
 * Shows a picture that gestures zoom and move, and shares a saved picture through the device. The
 * viewer follows the two values of a PictureZoom and turns them into the image node's scale and
 * position, on top of a base scale that Fit derives from the loaded texture. The share controller
 * keeps text, path and callback in members, because the answer about the permission may come
 * frames later. That answer then leads to the share, to a popup about the settings, or to nothing.
 */
#include "app/ui/popup/ImageViewingLayer.h"

#include "app/core/SocialShare.h"
#include "app/ui/OthersText.h"

#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/async/Wait.h"
#include "engine/device/Clipboard.h"
#include "engine/device/Permissions.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"
#include "engine/ui/input/TapGesture.h"
#include "engine/ui/input/TransformGesture.h"

#include <filesystem>

namespace Verant::Pomlet {

namespace {

/// How long the device may take to answer a request for a permission.
constexpr int PermissionAnswerFrames = 120;

} // namespace

REGISTER_COMPONENT(ImageViewingLayer);
REGISTER_COMPONENT(ShareController);

void ImageViewingLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, footer, imageBg, image, title, description, closeButton, tapGesture, transformGesture);
}

Task<> ImageViewingLayer::OnOpen()
{
    SafeAreaExpansion(*bg);
    SafeAreaExpansionTop(*imageBg);
    SafeAreaExpansionBottom(*footer);
    // The place where the picture rests. The position handler adds the whole pan to it each time,
    // so it must be read before a pan has moved the image.
    imageInitialPosition = image->Rectangle().AnchoredPosition();
    zoom.scale.Subscribe(this, [this](float scale) {
        image->GetNode().SetLocalScale(Vec3(imageBaseScale * scale, imageBaseScale * scale, 0));
    });
    zoom.position.Subscribe(this, [this](Vec3 pan) {
        image->Rectangle().SetAnchoredPosition(Vec2(pan) * screenScale + imageInitialPosition);
    });
    closeButton->OnClick(this, [this] { Close(); });
    // Layer units per screen point, for turning a drag into a movement of the picture. A layer 540
    // wide on a screen 1080 wide gives 0.5, so a drag of 100 moves the picture by 50.
    screenScale = Rectangle().Size() / Screen::Size();
    co_await AbstractSubLayer::OnOpen();
}

void ImageViewingLayer::Setup(const std::string& titleText, const std::string& descriptionText,
                              const std::string& imageUrl, Callback<> onCloseCallback)
{
    if (!titleText.empty())
        title->SetText(titleText);
    description->SetText(descriptionText);
    footer->SetActive(!titleText.empty() || !descriptionText.empty());
    onClose = std::move(onCloseCallback);
    // Fit is passed as the callback because the base scale needs the texture's width, which is
    // unknown until the picture has loaded.
    image->SetTextureAsync(imageUrl, true, {this, &ImageViewingLayer::Fit}, false);
    zoom.scale.SetValue(1);
}

void ImageViewingLayer::Setup(const std::string& descriptionText, const std::string& imageUrl,
                              Callback<> onCloseCallback)
{
    Setup({}, descriptionText, imageUrl, std::move(onCloseCallback));
}

// Makes the texture as wide as `imageBg`: a background of 1080 and a texture of 2160 give a base
// scale of 0.5, and a zoom of 1.5 then gives 0.75. Without a texture, or with one of no width, the
// former base scale stays, which avoids a division by zero. The scale is written here directly,
// since a new base scale alone does not notify those who follow the zoom.
void ImageViewingLayer::Fit()
{
    if (const auto& texture = image->GetTexture(); texture && texture->Width() > 0)
        imageBaseScale = imageBg->Size().x / static_cast<float>(texture->Width());
    const float scale = imageBaseScale * zoom.scale.Value();
    image->GetNode().SetLocalScale(Vec3(scale, scale, 0));
}

void ImageViewingLayer::OnEnable()
{
    AbstractSubLayer::OnEnable();
    // Pairs with the Stop in OnDisable. Without it, enabling the layer again would connect the
    // gestures twice and a drag would count double.
    zoom.Listen(this, *tapGesture, *transformGesture);
}

void ImageViewingLayer::OnDisable()
{
    zoom.Stop();
    AbstractSubLayer::OnDisable();
}

Task<> ImageViewingLayer::OnClose(CloseMode mode)
{
    // The member is emptied as it is called, so one close is reported, and the caller hears of it
    // before the picture's node is destroyed.
    std::exchange(onClose, {})();
    image->GetNode().Destroy();
    co_await AbstractSubLayer::OnClose(mode);
}

// Overwrites what an earlier call stored, even if that call still waits for its permission. The
// request runs on by itself, so this returns before the player has answered.
void ShareController::Share(std::string shareText, std::string imagePath, Callback<void(bool)> onShared)
{
    text = std::move(shareText);
    imageFileName = std::move(imagePath);
    onSharedAction = std::move(onShared);
    if (Permissions::Get().IsGranted(Permission::Storage))
        ShareNow();
    else
        RequestPermission().Forget();
}

Task<> ShareController::RequestPermission()
{
    Permissions& permissions = Permissions::Get();
    permissions.Request(Permission::Storage);
    // The answer comes some frames later; a player who declines for good gives none.
    const auto answered = [&permissions] {
        return permissions.IsGranted(Permission::Storage) || permissions.CanAskAgain(Permission::Storage);
    };
    // Looks once per frame, for 120 frames at most, which is two seconds at 60 frames per second.
    // A grant, or a refusal that may be asked again, ends the wait early. A refusal for good shows
    // only by the wait running out with neither condition true, and becomes "opensettings" below.
    for (int frame = 0; frame < PermissionAnswerFrames && !answered(); ++frame)
        co_await NextFrame(Lifetime());
    if (permissions.IsGranted(Permission::Storage))
        OnSharePermission("success");
    else
        OnSharePermission(permissions.CanAskAgain(Permission::Storage) ? "failure" : "opensettings");
}

void ShareController::ShareNow() const
{
    // A picture that was never saved is not shared.
    std::error_code missing;
    // This overload reports errors through its argument instead of throwing, and a path that
    // cannot be examined counts as missing. `onSharedAction` is not called then, because no share
    // was tried.
    if (!std::filesystem::exists(imageFileName, missing))
        return;
    const bool shared = SocialShare::ShareImage(text, imageFileName);
    // A caller that gave a callback deals with a failed share itself; the popup is for callers
    // that gave none.
    if (onSharedAction)
        onSharedAction(shared);
    else if (!shared)
        OpenShareUnavailablePopup(layerHandler, text).Forget();
}

// The parameters are taken by value because the coroutine can outlive the call that started it,
// and with it the controller whose `text` was passed.
Task<> ShareController::OpenShareUnavailablePopup(Ref<ILayerHandler> layers, std::string text)
{
    if (!layers)
        co_return;
    // The words at least can be pasted wherever the player shares by hand.
    if (!text.empty())
        Clipboard::Get().SetText(text);
    const auto popup = co_await layers->AddPopupLayer();
    popup->SetupNotifyOnly(Localize("この端末にはシェアできるアプリがありません。\nスマートフォンなら、この文を添えて"
                                    "写真をシェアします。文はコピーしておきました。\n\n{0}",
                                    text.empty() ? Localize("（文なし）") : OthersText(text)),
                           {});
}

// "failure" has no branch: the player can still be asked at the next share, so nothing is shown.
void ShareController::OnSharePermission(const std::string& answer)
{
    if (answer == "success")
        ShareNow();
    else if (answer == "opensettings")
        OpenCameraRollPermissionSettingsPopup(layerHandler).Forget();
}

Task<> ShareController::OpenCameraRollPermissionSettingsPopup(Ref<ILayerHandler> layers)
{
    if (!layers)
        co_return;
    const auto popup = co_await layers->AddPopupLayer();
    // The lambda captures the handler weakly, so that it does not itself keep the layers alive
    // while the popup waits. If they are gone when it runs, OpenNoSettingsPopup receives null and
    // ends at once. Leaving by the back key answers no, so the settings open only from the yes
    // button.
    popup->SetupSelect(Localize("アクセス権限の設定"),
                       Localize("画像へアクセスするために<br>端末の設定画面から<br>写真へのアクセスを許可してください"),
                       Localize("設定へ"), Localize("今はしない"),
                       {layers, [weak = Weak<ILayerHandler>(layers)](bool yes) {
                            // A device without settings to open says so, instead of leaving the tap unanswered.
                            if (yes && !Permissions::Get().OpenSettings())
                                OpenNoSettingsPopup(weak.Lock()).Forget();
                        }});
}

Task<> ShareController::OpenNoSettingsPopup(Ref<ILayerHandler> layers)
{
    if (!layers)
        co_return;
    const auto popup = co_await layers->AddPopupLayer();
    popup->SetupNotifyOnly(Localize("この端末には開ける設定画面がありません。"), {});
}

} // namespace Verant::Pomlet
