/*
 * Wires the buttons of four small popups and hands the player's choice back through callbacks. The
 * first two connect their buttons in OnCreate and act at the press; the last two connect them in
 * OnOpen and report from OnClose, once the base class has finished closing. Setup supplies what
 * the buttons use, so it must come before a press.
 */
#include "app/ui/popup/ReviewPopupLayer.h"

#include "app/core/NotAvailable.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(ReviewPopupLayer);
REGISTER_COMPONENT(SnsPopupLayer);
REGISTER_COMPONENT(NotificationRequestPopup);
REGISTER_COMPONENT(AppTrackingGuideLayer);

void ReviewPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, confirmButton);
}

void ReviewPopupLayer::OnCreate()
{
    AbstractSubLayer::OnCreate();
    closeButton->OnClick(this, [this] { Close(); });
    confirmButton->OnClick(this, [this] {
        OpenInBrowser(storeUrl);
        Close();
    });
}

void SnsPopupLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(closeButton, confirmButton);
}

void SnsPopupLayer::Setup(Callback<> openSnsCallback, Callback<> onFinishCallback)
{
    openSns = std::move(openSnsCallback);
    onFinish = std::move(onFinishCallback);
}

void SnsPopupLayer::OnCreate()
{
    AbstractSubLayer::OnCreate();
    // Only this button runs onFinish; the confirm button runs openSns instead, so work that has to
    // follow either choice belongs in both callbacks.
    closeButton->OnClick(this, [this] {
        onFinish();
        Close();
    });
    confirmButton->OnClick(this, [this] {
        openSns();
        Close();
    });
}

void NotificationRequestPopup::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(checkButton);
}

Task<> NotificationRequestPopup::OnOpen()
{
    checkButton->OnClick(this, [this] { Close(); });
    co_await AbstractSubLayer::OnOpen();
}

Task<> NotificationRequestPopup::OnClose(CloseMode mode)
{
    co_await AbstractSubLayer::OnClose(mode);
    // The member is emptied before the call, so a callback that calls Setup again keeps what it
    // stored.
    std::exchange(onFinish, {})();
}

void AppTrackingGuideLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(recommendImage, settingImage, closeButton, checkButton, settingButton);
}

void AppTrackingGuideLayer::Setup(int status, Callback<void(bool)> onCloseCallback)
{
    onClose = std::move(onCloseCallback);
    // Status 0 shows recommendImage with checkButton alone, so going on is the only button;
    // another status, for example 2, shows settingImage with settingButton and closeButton.
    const bool notAsked = status == 0;
    recommendImage->SetActive(notAsked);
    checkButton->SetActive(notAsked);
    settingImage->SetActive(!notAsked);
    settingButton->SetActive(!notAsked);
    closeButton->SetActive(!notAsked);
}

Task<> AppTrackingGuideLayer::OnOpen()
{
    const auto goOn = [this] {
        ignition = true;
        Close();
    };
    settingButton->OnClick(this, goOn);
    checkButton->OnClick(this, goOn);
    closeButton->OnClick(this, [this] {
        ignition = false;
        Close();
    });
    co_await AbstractSubLayer::OnOpen();
}

Task<> AppTrackingGuideLayer::OnClose(CloseMode mode)
{
    co_await AbstractSubLayer::OnClose(mode);
    // ignition starts as false, so a close that came from neither going-on button reports false.
    std::exchange(onClose, {})(ignition);
}

} // namespace Verant::Pomlet
