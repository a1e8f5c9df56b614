#pragma once

#include "app/core/layer/AbstractSubLayer.h"

#include <string>
#include <vector>

namespace Engine {
class RawImage;
class Texture;
} // namespace Engine

namespace Verant::Pomlet {

class Q7Button;

/// The photo just taken, over the whole screen, with the ways back to shooting, to save it and to share it. It owns
/// the picture and makes the PNG that is saved or shared; the answers of the device's photo services come back here.
class PhotoScreenShotLayer final : public AbstractSubLayer {
public:
    enum class LayerModeType { Default = 0, Deco = 1 };

    /// The template's objects of one display mode.
    struct LayerModeObjList {
        std::vector<Ref<Node>> objList;
        void Describe(Fields& fields);
    };

    /// What the screen's buttons and the device's answers ask for; each may be empty.
    struct Requests {
        Callback<> onCloseMode;
        Callback<> onPhotoSave;
        Callback<void(const std::string&)> onPhotoSavePermissionCallBack;
        Callback<void(bool)> onPhotoSaveCallBack;
        Callback<> onPhotoShare;
        Callback<void(const std::string&, bool)> onPhotoSharePermissionCallBack;
    };

    /// Takes the picture over.
    void SetUp(Ref<Texture> saveTexData, Requests requests);
    /// Lets the picture go and closes.
    void CloseMode();
    /// The picture as a PNG file's contents.
    std::string GetScreenshotSaveData() const;
    void SettingModeView();

    /// The answer to a permission asked for saving.
    void NativeCameraRollPermissionByPhotoSave(const std::string& result);
    /// The photo library's answer: "success" when the picture was saved.
    void NativePhotoSaveCallBack(const std::string& result);
    void NativeCameraRollPermissionByPhotoShare(const std::string& result);

    const Ref<Texture>& Picture() const { return screenCaptureTex; }

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    void OnCreate() override;
    void OnBack(BackReason reason) override;
    void OnDestroy() override;

private:
    std::vector<LayerModeObjList> layerModeObjList;
    Ref<RectTransform> shadowRect;
    Ref<Q7Button> closeModeButton;
    Ref<Q7Button> saveButton;
    Ref<Q7Button> shareButton;
    Ref<RawImage> screenShotView;

    LayerModeType LayerMode = LayerModeType::Default;
    Ref<Texture> screenCaptureTex;
    Requests requests;
};

} // namespace Verant::Pomlet
