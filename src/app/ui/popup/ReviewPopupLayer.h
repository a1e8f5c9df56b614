#pragma once

#include "app/core/layer/ScalePopupLayer.h"

#include <string>

namespace Verant::Pomlet {

class Q7Button;

/// A popup that only its own buttons close: the back key and the curtain do nothing.
class ButtonsOnlyPopupLayer : public ScalePopupLayer {
protected:
    void OnBack(BackReason) override {}
};

/// Asks the player to rate the game in the store; the layer handler shows it once an account.
class ReviewPopupLayer : public ScalePopupLayer {
public:
    void Setup(std::string url) { storeUrl = std::move(url); }

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    Ref<Q7Button> closeButton;
    Ref<Q7Button> confirmButton;
    std::string storeUrl;
};

/// Invites the player to follow the game on a social network.
class SnsPopupLayer : public ScalePopupLayer {
public:
    void Setup(Callback<> openSnsCallback, Callback<> onFinishCallback);

    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;

private:
    Ref<Q7Button> closeButton;
    Ref<Q7Button> confirmButton;
    Callback<> openSns;
    Callback<> onFinish;
};

/// Tells why the game would like to send notifications; continues once it has closed.
class NotificationRequestPopup : public ButtonsOnlyPopupLayer {
public:
    void Setup(Callback<> onFinishCallback) { onFinish = std::move(onFinishCallback); }

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;

private:
    Ref<Q7Button> checkButton;
    Callback<> onFinish;
};

/// Explains the device's question about tracking, or how to change the answer in the settings. It reports whether the
/// player chose to go on to the question or the settings.
class AppTrackingGuideLayer : public ButtonsOnlyPopupLayer {
public:
    /// Status 0 is "not asked yet"; any other shows the way to the settings.
    void Setup(int status, Callback<void(bool)> onCloseCallback);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;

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
