#pragma once

#include "app/core/layer/AbstractSubLayer.h"

#include <string>

namespace Engine {
class Image;
}

namespace Verant::Pomlet {

class Q7Button;

/// Asks the player to rate the game in the store; the layer handler shows it once an account.
class ReviewPopupLayer : public AbstractSubLayer {
public:
    void Setup(std::string url) { storeUrl = std::move(url); }

    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    void OnCreate() override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }

private:
    Ref<Q7Button> closeButton;
    Ref<Q7Button> confirmButton;
    std::string storeUrl;
};

/// Invites the player to follow the game on a social network.
class SnsPopupLayer : public AbstractSubLayer {
public:
    void Setup(Callback<> openSnsCallback, Callback<> onFinishCallback);

    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    void OnCreate() override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }

private:
    Ref<Q7Button> closeButton;
    Ref<Q7Button> confirmButton;
    Callback<> openSns;
    Callback<> onFinish;
};

/// Tells why the game would like to send notifications; continues once it has closed.
class NotificationRequestPopup : public AbstractSubLayer {
public:
    void Setup(Callback<> onFinishCallback) { onFinish = std::move(onFinishCallback); }

    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    void OnBack(BackReason) override {}
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }

private:
    Ref<Q7Button> checkButton;
    Callback<> onFinish;
};

/// Explains the device's question about tracking, or how to change the answer in the settings. It reports whether the
/// player chose to go on to the question or the settings.
class AppTrackingGuideLayer : public AbstractSubLayer {
public:
    /// Status 0 is "not asked yet"; any other shows the way to the settings.
    void Setup(int status, Callback<void(bool)> onCloseCallback);

    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    void OnBack(BackReason) override {}
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::SCALE_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::SCALE_OUT; }

private:
    Ref<Node> recommendImage;
    Ref<Node> settingImage;
    Ref<Q7Button> closeButton;
    Ref<Q7Button> checkButton;
    Ref<Q7Button> settingButton;
    bool ignition = false;
    Callback<void(bool)> onClose;
};

} // namespace Verant::Pomlet
