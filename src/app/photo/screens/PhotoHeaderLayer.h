#pragma once

#include "app/core/layer/AbstractSubLayer.h"

#include <vector>

namespace Verant::Pomlet {

class PhotoModeDeviceCamera;
class Q7Toggle;

/// The top bar of photo mode: a switch between the island's own background and the live picture of the device's
/// camera, which it starts and stops.
class PhotoHeaderLayer final : public AbstractSubLayer {
public:
    enum class BackViewCategory { Island = 0, AR = 1 };

    /// The pictures of one tab.
    struct BackViewCategoryTabInfo {
        Ref<Node> enableIcon;
        Ref<Node> disableIcon;
        Ref<Node> textImage;
        void Describe(Fields& fields);
    };

    /// The switch follows each answer of the camera's permission requests.
    void SetUp(Ref<PhotoModeDeviceCamera> camera);
    void PlayCamera();
    void StopCamera();
    /// Asks for that camera, as photo mode comes back with the camera's picture chosen.
    void ForcePlayCamera(int cameraNo);
    /// The island when there is no camera or no permission for it, else the camera.
    void OnUpdateToggleOnOff();

    bool IsIslandChosen() const;

    void Describe(Fields& fields) override;

protected:
    bool IgnoreBack() const override { return true; }
    Task<> OnOpen() override;
    void OnDestroy() override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::RIGHT_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::RIGHT_OUT; }

private:
    void OnSwitch(bool isOn);
    void RedrawTabs();

    Ref<Q7Toggle> categoryToggleSwitch;
    std::vector<BackViewCategoryTabInfo> tabInfos;
    Ref<PhotoModeDeviceCamera> deviceCamera;
};

} // namespace Verant::Pomlet
