/*
 * Shows five notification switches and reports their final state as the sheet closes, whichever
 * way it is closed. Setup presets them without notifying and keeps three callbacks; OnClose reads
 * the switches back through them.
 */
#include "app/settings/NotificationSettingLayer.h"

#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Toggle.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(NotificationSettingLayer);

void NotificationSettingLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(homPowerFull, trade, present, harvest, myShop, closeButton);
}

void NotificationSettingLayer::Setup(const PushSwitches& pushTypeSetting, bool isTradePush, bool isPresentPush,
                                     bool isHarvestPush, bool isMyShopPushOff, Callback<void(PushType, bool)> change,
                                     Callback<void(bool, bool, bool, bool)> changePush, Callback<> apply)
{
    onChange = std::move(change);
    onChangePush = std::move(changePush);
    onApply = std::move(apply);
    // Find gives null when the setting has no entry for this type; the switch then shows off.
    const bool* homPower = pushTypeSetting.Find(PushType::HomPowerFull);
    homPowerFull->SetIsOnWithoutNotify(homPower && *homPower);
    trade->SetIsOnWithoutNotify(isTradePush);
    present->SetIsOnWithoutNotify(isPresentPush);
    harvest->SetIsOnWithoutNotify(isHarvestPush);
    // Stored as "off" but shown as "on": a flag of true shows the switch off, and OnClose negates
    // it again.
    myShop->SetIsOnWithoutNotify(!isMyShopPushOff);
}

Task<> NotificationSettingLayer::OnOpen()
{
    closeButton->OnClick(this, [this] { Close(); });
    co_await AbstractSubLayer::OnOpen();
}

Task<> NotificationSettingLayer::OnClose(CloseMode mode)
{
    // onApply runs last, after both callbacks have handed over their values.
    if (onChange)
        onChange(PushType::HomPowerFull, homPowerFull->IsOn());
    if (onChangePush)
        onChangePush(trade->IsOn(), present->IsOn(), harvest->IsOn(), !myShop->IsOn());
    if (onApply)
        onApply();
    co_await AbstractSubLayer::OnClose(mode);
}

} // namespace Verant::Pomlet
