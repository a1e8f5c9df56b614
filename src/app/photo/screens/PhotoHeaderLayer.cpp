/*
 * Keeps one toggle, the device's camera and the pictures of two tabs in step: on stands for the
 * island, off for the camera. A change of the toggle reaches OnSwitch, which records the choice in
 * the shared photo state, starts or stops the camera and redraws the tabs. Answers about the
 * permission set the toggle and so take the same path. The camera may be null, and each use tests
 * for that.
 */
#include "app/photo/screens/PhotoHeaderLayer.h"

#include "app/photo/PhotoHandler.h"
#include "app/photo/camera/PhotoModeDeviceCamera.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(PhotoHeaderLayer);

void PhotoHeaderLayer::BackViewCategoryTabInfo::Describe(Fields& fields)
{
    FIELDS(enableIcon, disableIcon, textImage);
}

void PhotoHeaderLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(categoryToggleSwitch, tabInfos);
}

Task<> PhotoHeaderLayer::OnOpen()
{
    // Clearing first keeps a second opening from connecting the handler twice, which would run
    // OnSwitch twice for one change.
    categoryToggleSwitch->onValueChanged.Clear();
    categoryToggleSwitch->onValueChanged.Connect(this, [this](bool isOn) { OnSwitch(isOn); });
    // The toggle's opening value raises no change, so the tabs are drawn once by hand.
    RedrawTabs();
    co_await AbstractSubLayer::OnOpen();
}

void PhotoHeaderLayer::OnDestroy()
{
    // The camera object is shared and may outlive this bar, so it is stopped here. The shared
    // photo state is left alone: closing the bar does not alter the recorded choice.
    StopCamera();
    AbstractSubLayer::OnDestroy();
}

void PhotoHeaderLayer::SetUp(Ref<PhotoModeDeviceCamera> camera)
{
    deviceCamera = std::move(camera);
    if (deviceCamera)
        deviceCamera->SetPermissionCallBack({this, [this] { OnUpdateToggleOnOff(); }});
}

void PhotoHeaderLayer::PlayCamera()
{
    if (deviceCamera)
        deviceCamera->Play();
}

void PhotoHeaderLayer::StopCamera()
{
    if (deviceCamera)
        deviceCamera->Stop();
}

void PhotoHeaderLayer::ForcePlayCamera(int cameraNo)
{
    if (deviceCamera)
        deviceCamera->ChangeCamera(cameraNo);
    // The toggle is set even without a camera, which then puts it on the island.
    OnUpdateToggleOnOff();
}

void PhotoHeaderLayer::OnUpdateToggleOnOff()
{
    // Setting the value that it has changes nothing.
    categoryToggleSwitch->SetIsOn(!deviceCamera || !PhotoModeDeviceCamera::HasCameraPermission());
}

bool PhotoHeaderLayer::IsIslandChosen() const
{
    return categoryToggleSwitch->IsOn();
}

void PhotoHeaderLayer::OnSwitch(bool isOn)
{
    PhotoModeState& shared = PhotoHandler::Shared();
    if (isOn) {
        shared.isCameraPlay = false;
        shared.continuesCameraNo = 0;
        StopCamera();
    } else {
        shared.isCameraPlay = true;
        PlayCamera();
    }
    RedrawTabs();
}

void PhotoHeaderLayer::RedrawTabs()
{
    // Tabs 0 and 1 are both read below; with fewer the pictures stay as the template has them.
    if (tabInfos.size() < 2)
        return;
    const bool island = categoryToggleSwitch->IsOn();
    const BackViewCategoryTabInfo& islandTab = tabInfos[static_cast<std::size_t>(BackViewCategory::Island)];
    const BackViewCategoryTabInfo& cameraTab = tabInfos[static_cast<std::size_t>(BackViewCategory::AR)];
    islandTab.enableIcon->SetActive(island);
    islandTab.textImage->SetActive(island);
    islandTab.disableIcon->SetActive(!island);
    cameraTab.enableIcon->SetActive(!island);
    cameraTab.textImage->SetActive(!island);
    cameraTab.disableIcon->SetActive(island);
}

} // namespace Verant::Pomlet
