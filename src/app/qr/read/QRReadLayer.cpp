/*
 * Reads another player's code from the device camera or, where no camera is listed, from a picked
 * photo, and passes the text on to be resolved. QRReadLayer::Setup connects the result popups to
 * the read controller and then chooses one of the two sources. On the camera path QRCodeReader
 * obtains the permission, starts DeviceCameraViewer and samples its newest frame once a period; on
 * the photo path a tapped cell decodes one file. Both paths ask the layer to close first and then
 * give the text to the same QRReadController. ActivateCamera must come before PlayCamera, which
 * does nothing without a stored device name.
 */
#include "app/qr/read/QRReadLayer.h"

#include "app/core/device/PermissionUtils.h"
#include "app/core/device/QRCodeUtils.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/qr/IGetQRHandlers.h"
#include "app/qr/read/QRReadController.h"
#include "app/qr/read/QRReadPopupController.h"
#include "app/ui/OthersText.h"
#include "app/ui/popup/PopupLayer.h"
#include "app/ui/web/WebViewLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/async/Wait.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/device/DeviceCamera.h"
#include "engine/device/PhotoLibrary.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace Verant::Pomlet {

REGISTER_COMPONENT(DeviceCameraViewer);
REGISTER_COMPONENT(QRCodeReader);
REGISTER_COMPONENT(QRReadLayer);

namespace {

constexpr int CameraFramesPerSecond = 30;
/// How many of the newest photos the desktop's reader offers.
constexpr std::size_t PickablePhotos = 6;
/// Two sizes closer than this are the same, as the engine compares vectors.
constexpr float SameSizeSquaredDistance = 9.9999994e-11f;

} // namespace

void DeviceCameraViewer::Describe(Fields& fields)
{
    // Optional, so each use of the image in this class checks it for null first.
    OPTIONAL_FIELDS(cameraImage);
}

bool DeviceCameraViewer::ActivateCamera()
{
    const std::vector<CameraDevice> cameras = DeviceCamera::Get().Devices();
    if (cameras.empty())
        return false;
    // The first camera that does not face the front wins; if there is none, the first one listed
    // is used, so a device with only a front camera still reads.
    const auto rear = std::ranges::find_if(cameras, [](const CameraDevice& camera) { return !camera.isFrontFacing; });
    device = (rear != cameras.end() ? *rear : cameras.front()).name;
    // A black 1x1 texture stands in until the first frame arrives. It is made once, so a second
    // activation keeps the texture that the image already shows.
    if (cameraImage && !webCamTexture) {
        webCamTexture = Make<Texture>(Bitmap(1, 1, {0, 0, 0, 255}));
        cameraImage->SetTexture(webCamTexture);
    }
    return true;
}

Task<> DeviceCameraViewer::Setup()
{
    if (!ActivateCamera())
        co_return;
    // The angle and the mirroring are read only after these frames, once the camera has had time
    // to start. The wait is bound to the component's lifetime.
    co_await DelayFrames(PermissionUtils::CheckDelayFrame, Lifetime());
    FixRotation();
}

void DeviceCameraViewer::PlayCamera()
{
    // Without a picked device there is nothing to start, and a camera that already plays is not
    // started again. A failed start is only logged: IsPlaying then stays false and no code is
    // looked for.
    if (!device || IsPlaying())
        return;
    const Vec2Int resolution{Screen::Width, Screen::Height};
    if (!DeviceCamera::Get().Start(*device, resolution, CameraFramesPerSecond))
        Log::Warning("The camera {0} did not start", *device);
}

void DeviceCameraViewer::StopCamera()
{
    if (device)
        DeviceCamera::Get().Stop();
}

bool DeviceCameraViewer::IsPlaying() const
{
    return device && DeviceCamera::Get().IsPlaying();
}

std::shared_ptr<const Bitmap> DeviceCameraViewer::GetCameraTexturePixels32() const
{
    return IsPlaying() ? DeviceCamera::Get().Frame() : nullptr;
}

void DeviceCameraViewer::Update()
{
    // The raw image follows the newest picture.
    const std::shared_ptr<const Bitmap> frame = GetCameraTexturePixels32();
    // Frames are compared by pointer, not by content, so a picture that was already uploaded is
    // not copied into the texture again on the next update.
    if (!frame || frame == shownFrame || !webCamTexture)
        return;
    shownFrame = frame;
    webCamTexture->SetPixels(*frame);
    if (cameraImage)
        cameraImage->SetTexture(webCamTexture);
}

void DeviceCameraViewer::FixRotation()
{
    if (!cameraImage)
        return;
    const DeviceCamera& camera = DeviceCamera::Get();
    Node& image = cameraImage->GetNode();
    const Vec3 scale = image.LocalScale();
    // A vertically mirrored picture is flipped back by a y scale of -1. The scale is set rather
    // than multiplied, so repeated calls do not flip it back and forth.
    image.SetLocalScale(Vec3(scale.x, camera.IsVerticallyMirrored() ? -1.0f : 1.0f, scale.z));
    const int angle = camera.RotationAngle();
    // About the axis that points into the screen, so that the picture turns clockwise.
    image.SetLocalEuler(Vec3(0, 0, static_cast<float>(-angle)));
    // A quarter turn exchanges width and height: at 90 degrees a 1080x1920 rectangle becomes
    // 1920x1080 before the turn, and so covers the same upright area after it. Each call with a
    // turn exchanges them again, so this should run once per setup.
    if (angle != 0) {
        const Vec2 size = cameraImage->Rectangle().Size();
        SetSize(cameraImage->Rectangle(), Vec2(size.y, size.x), true);
    }
}

void DeviceCameraViewer::SetSize(RectTransform& transform, Vec2 size, bool isFixPosition)
{
    const Vec2 wanted = glm::max(size, Vec2(0));
    const Vec2 oldDelta = transform.SizeDelta();
    // The size is the size delta plus a part that the delta does not control, so that part is
    // taken off the wanted size. With a size of 300, a delta of 100 and a wanted size of 500, the
    // fixed part is 200 and the new delta is 300.
    const Vec2 newDelta = wanted - (transform.Size() - oldDelta);
    const Vec2 change = newDelta - oldDelta;
    if (change.x * change.x + change.y * change.y < SameSizeSquaredDistance)
        return;
    if (isFixPosition) {
        Node& node = transform.GetNode();
        const Vec2 move = (oldDelta - newDelta) * (transform.Pivot() - Vec2(0.5f));
        node.SetLocalPosition(node.LocalPosition() + Vec3(move, 0));
    }
    transform.SetSizeDelta(newDelta);
}

void QRCodeReader::Describe(Fields& fields)
{
    // The viewer is used without null checks throughout this class, so it is a required field,
    // while the period has a default in the header.
    FIELDS(deviceCameraViewer);
    OPTIONAL_FIELDS(qrReadDuration);
}

void QRCodeReader::Setup(Ref<IGetQRHandlers> qrHandlers, Ref<IQRContentReceiver> receiver, Callback<> onReadAction,
                         Callback<> onFailurePermissionAction)
{
    // Everything is stored before the permission is looked at, because the granted case runs the
    // response handler at once and the other case answers through the callback.
    handlers = qrHandlers;
    qrContentReceiver = std::move(receiver);
    onRead = std::move(onReadAction);
    onFailurePermission = std::move(onFailurePermissionAction);
    if (PermissionUtils::HasCameraPermission())
        OnResponseCameraPermission(std::string(PermissionUtils::ResponseSuccess));
    else
        PermissionUtils::RequestCameraPermission({this, &QRCodeReader::OnResponseCameraPermission});
}

void QRCodeReader::OnResponseCameraPermission(const std::string& result)
{
    if (result == PermissionUtils::ResponseSuccess) {
        // Setup comes first because its ActivateCamera stores the device name that PlayCamera
        // needs. The task is not awaited, so the camera starts while Setup is still waiting to fix
        // the rotation.
        deviceCameraViewer->Setup().Forget();
        deviceCameraViewer->PlayCamera();
    } else if (result == PermissionUtils::ResponseFailure) {
        OpenFailureSavePopup().Forget();
    } else if (result == PermissionUtils::ResponseOpenSettings) {
        OpenCameraRollPermissionSettingsPopup().Forget();
    }
}

void QRCodeReader::Update()
{
    // The clock stands still until the camera plays, and stops for good once a text was handed
    // over, since that empties the receiver.
    if (!deviceCameraViewer->IsPlaying() || !qrContentReceiver)
        return;
    time += Time::Delta();
    // Decoding a whole frame is costly, so it happens once a period: with a period of 1.0 and
    // updates 0.25 apart, the fourth update reads. The clock restarts from 0 whether or not a code
    // was found.
    if (time < qrReadDuration)
        return;
    if (std::optional<std::string> content = TryGetQRContent())
        OnReadQRContent(std::move(*content));
    time = 0;
}

std::optional<std::string> QRCodeReader::TryGetQRContent() const
{
    const std::shared_ptr<const Bitmap> pixels = deviceCameraViewer->GetCameraTexturePixels32();
    return pixels ? QRCodeUtils::ReadQRCode(*pixels) : std::nullopt;
}

void QRCodeReader::OnReadQRContent(std::string content)
{
    // Taking the receiver out before anything else is what makes the hand-over happen once: a
    // second call, even one made from within onRead, finds null and returns. The local reference
    // also keeps the receiver alive while onRead closes the layer.
    const Ref<IQRContentReceiver> receiver = std::exchange(qrContentReceiver, nullptr);
    if (!receiver)
        return;
    deviceCameraViewer->StopCamera();
    if (onRead)
        onRead();
    receiver->ReceiveQRContent(std::move(content));
}

void QRCodeReader::OnDestroy()
{
    // Stops the device even when the component goes without a read or a regular close.
    deviceCameraViewer->StopCamera();
    Component::OnDestroy();
}

Task<> QRCodeReader::OpenFailureSavePopup()
{
    // The handlers are held weakly; if they are gone, no popup opens and onFailurePermission does
    // not run.
    const Ref<IGetQRHandlers> qr = handlers.Lock();
    if (!qr)
        co_return;
    const auto popup = co_await qr->GetLayerHandler().AddPopupLayer(LayerType::System);
    popup->SetupNotifyOnly(Localize("カメラへのアクセスを拒否したため、<br>カメラを起動できませんでした"),
                           onFailurePermission, true);
}

Task<> QRCodeReader::OpenCameraRollPermissionSettingsPopup()
{
    const Ref<IGetQRHandlers> qr = handlers.Lock();
    if (!qr)
        co_return;
    const auto popup = co_await qr->GetLayerHandler().AddPopupLayer(LayerType::System);
    popup->SetupSelect(Localize("アクセス権限の設定"),
                       Localize("QRの読み込み機能を利用するには<br>カメラへのアクセスを許可してください"),
                       Localize("設定へ"), Localize("今はしない"), {this, [this](bool yes) {
                                                                        // Only the refusal reports a failed permission,
                                                                        // which closes the reading layer. Agreeing opens the
                                                                        // settings and leaves the layer as it is.
                                                                        if (yes)
                                                                            PermissionUtils::OpenSettings();
                                                                        else if (onFailurePermission)
                                                                            onFailurePermission();
                                                                    }});
}

void QRReadLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bg, closeButton, helpButton, qrCodeReader, cameraArea, photoPicker, photoList, photoCell, noPhotos);
}

Task<Ref<QRReadLayer>> QRReadLayer::Open(Ref<IGetQRHandlers> handlers)
{
    const auto layer =
        co_await handlers->GetLayerHandler().AddLayerAsync<QRReadLayer>(LayerType::Middle, SubLayerType::QRReadLayer);
    layer->Setup(handlers);
    co_return layer;
}

void QRReadLayer::Setup(Ref<IGetQRHandlers> qrHandlers)
{
    handlers = qrHandlers;
    closeButton->OnClick(this, [this] { OnClickClose(); });
    helpButton->OnClick(this, [this] { OnTapHelp().Forget(); });
    // The popup controller is built first because the read controller takes it as the receiver of
    // its results. Its callback closes this layer when an unreadable code is confirmed.
    popupController = Make<QRReadPopupController>(qrHandlers, Callback<>{this, [this] { OnFailedRead(); }});
    readController = Make<QRReadController>(qrHandlers, popupController);
    if (DeviceCamera::Get().Devices().empty()) {
        // Nothing to ask a permission for: the player picks a picture instead.
        ShowPhotoPicker();
        return;
    }
    photoPicker->SetActive(false);
    cameraArea->SetActive(true);
    // Reached only when a camera is listed. On the photo path the reader is never set up, and its
    // update returns early because no camera plays.
    qrCodeReader->Setup(qrHandlers, readController, {this, [this] { OnSucceedRead(); }},
                        {this, [this] { OnFailedGetPermission(); }});
}

Task<> QRReadLayer::OnOpen()
{
    SafeAreaExpansion(*bg);
    co_await AbstractSubLayer::OnOpen();
}

Task<> QRReadLayer::OnClose(CloseMode mode)
{
    // However the screen goes, the camera goes with it.
    qrCodeReader->Viewer().StopCamera();
    co_await AbstractSubLayer::OnClose(mode);
}

Task<> QRReadLayer::OnTapHelp()
{
    const Ref<IGetQRHandlers> qr = handlers.Lock();
    if (!qr)
        co_return;
    const auto web =
        co_await qr->GetLayerHandler().AddLayerAsync<WebViewPopup>(LayerType::Middle, SubLayerType::WebViewPopup);
    co_await web->Setup(ExternalUrlPage::MyProfileCardHelp, true, {}, {});
}

void QRReadLayer::ShowPhotoPicker()
{
    cameraArea->SetActive(false);
    photoPicker->SetActive(true);
    // Cutting the list keeps its first entries, so of 10 names the first 6 get a cell. Each call
    // adds cells without removing earlier ones; Setup calls this once.
    std::vector<std::string> names = PhotoLibrary::Get().List();
    if (names.size() > PickablePhotos)
        names.resize(PickablePhotos);
    noPhotos->SetActive(names.empty());
    for (const std::string& name : names) {
        const Ref<Q7Button> cell = Instantiate(Ref<Node>(photoCell->GetNode()), Ref<Node>(*photoList))->Get<Q7Button>();
        cell->GetNode().SetActive(true);
        // A file's name is outside input: shown as it is.
        if (const Ref<Text> label = cell->GetNode().GetInChildren<Text>())
            label->SetText(OthersText(name));
        // The name is captured by value, because the list it comes from ends with this method
        // while the cell can be tapped much later.
        cell->OnClick(this, [this, name] { ReadPhoto(name); });
    }
}

void QRReadLayer::ReadPhoto(const std::string& name)
{
    // Stays empty when the file cannot be loaded, cannot be decoded or holds no code. The three
    // cases give the player the same message, and the layer stays open for another pick.
    std::optional<std::string> text;
    if (const std::optional<std::string> bytes = PhotoLibrary::Get().Load(name)) {
        try {
            text = QRCodeUtils::ReadQRCode(Bitmap::Decode(*bytes));
        } catch (const Error& error) {
            Log::Warning("The picture {0} cannot be read: {1}", name, error.what());
        }
    }
    if (!text) {
        TellNoCodeIn(name).Forget();
        return;
    }
    // The same order as on the camera path: close the layer, then resolve the text, so that the
    // result popup does not open beneath a layer still in use.
    OnSucceedRead();
    readController->ReceiveQRContent(std::move(*text));
}

// Takes the name by value, since the coroutine continues after ReadPhoto has returned and its
// reference may no longer hold.
Task<> QRReadLayer::TellNoCodeIn(std::string name)
{
    const Ref<IGetQRHandlers> qr = handlers.Lock();
    if (!qr)
        co_return;
    const auto popup = co_await qr->GetLayerHandler().AddPopupLayer(LayerType::System);
    popup->SetupNotifyOnly(Localize("{0}から<br>QRコードを読み取れませんでした", OthersText(name)), {}, true);
}

} // namespace Verant::Pomlet
