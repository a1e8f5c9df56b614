/*
 * Shows a captured texture and turns taps, the back key and the device's answers into the requests
 * given to SetUp. The buttons only ask: saving, sharing and leaving are decided by the receiver,
 * which fetches the PNG through GetScreenshotSaveData and ends the review with CloseMode. The
 * texture is held from SetUp until CloseMode or OnDestroy, so the PNG has to be fetched before
 * then.
 */
#include "app/photo/screens/PhotoScreenShotLayer.h"

#include "app/photo/PhotoDef.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(PhotoScreenShotLayer);

void PhotoScreenShotLayer::LayerModeObjList::Describe(Fields& fields)
{
    FIELDS(objList);
}

void PhotoScreenShotLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(shadowRect, closeModeButton, saveButton, shareButton, screenShotView);
    OPTIONAL_FIELDS(layerModeObjList);
}

void PhotoScreenShotLayer::OnCreate()
{
    AbstractSubLayer::OnCreate();
    LayerMode = LayerModeType::Default;
    SettingModeView();
}

void PhotoScreenShotLayer::SettingModeView()
{
    // A list's index is the value of its mode: in Default (0), list 0 is shown and list 1 hidden.
    // An object in both lists takes the state of the later one, so in Default it ends hidden.
    for (std::size_t mode = 0; mode < layerModeObjList.size(); ++mode) {
        const bool shown = mode == static_cast<std::size_t>(LayerMode);
        for (const Ref<Node>& object : layerModeObjList[mode].objList) {
            // Empty entries are skipped, and objects already in the right state are not set again.
            if (object && object->IsActiveSelf() != shown)
                object->SetActive(shown);
        }
    }
}

Task<> PhotoScreenShotLayer::OnOpen()
{
    SafeAreaExpansionBottom(*shadowRect);
    SafeAreaExpansion(*screenShotView->Get<RectTransform>());
    closeModeButton->SetOnClick(this, [this] {
        if (requests.onCloseMode)
            requests.onCloseMode();
    });
    shareButton->SetOnClick(this, [this] {
        if (requests.onPhotoShare)
            requests.onPhotoShare();
    });
    saveButton->SetOnClick(this, [this] {
        if (requests.onPhotoSave)
            requests.onPhotoSave();
    });
    co_await AbstractSubLayer::OnOpen();
}

void PhotoScreenShotLayer::SetUp(Ref<Texture> saveTexData, Requests given)
{
    screenCaptureTex = std::move(saveTexData);
    screenShotView->SetTexture(screenCaptureTex);
    requests = std::move(given);
}

void PhotoScreenShotLayer::CloseMode()
{
    // The node goes off first, so that the view is not seen without its picture. The view is
    // cleared as well as the member, or it would go on using the texture.
    GetNode().SetActive(false);
    screenCaptureTex = nullptr;
    screenShotView->SetTexture(nullptr);
    Close();
}

void PhotoScreenShotLayer::OnDestroy()
{
    screenCaptureTex = nullptr;
    AbstractSubLayer::OnDestroy();
}

std::string PhotoScreenShotLayer::GetScreenshotSaveData() const
{
    // Before SetUp and after CloseMode there is no picture; callers must take an empty result as
    // no file.
    if (!screenCaptureTex)
        return {};
    return screenCaptureTex->Read().EncodePng(PhotoDef::SaveTextureFormat);
}

void PhotoScreenShotLayer::NativeCameraRollPermissionByPhotoSave(const std::string& result)
{
    // The answer is passed on as it came; its meaning is left to the receiver.
    if (requests.onPhotoSavePermissionCallBack)
        requests.onPhotoSavePermissionCallBack(result);
}

void PhotoScreenShotLayer::NativePhotoSaveCallBack(const std::string& result)
{
    // The match is exact: "Success" or an empty answer is reported as false.
    if (requests.onPhotoSaveCallBack)
        requests.onPhotoSaveCallBack(result == "success");
}

void PhotoScreenShotLayer::NativeCameraRollPermissionByPhotoShare(const std::string& result)
{
    if (requests.onPhotoSharePermissionCallBack)
        requests.onPhotoSharePermissionCallBack(result, true);
}

void PhotoScreenShotLayer::OnBack(BackReason)
{
    // As with the close button, this only asks; the screen stays until CloseMode is called.
    if (GetNode().IsActiveInHierarchy() && closeModeButton->GetNode().IsActiveInHierarchy() && requests.onCloseMode)
        requests.onCloseMode();
}

} // namespace Verant::Pomlet
