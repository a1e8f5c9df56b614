#pragma once

#include "app/core/layer/BottomSheetLayer.h"
#include "app/model/notices/IUserNotificationSettingModel.h"

namespace Verant::Pomlet {

class Q7Button;
class Q7Toggle;

/// The notification switches: the device's own notice that Diz Power is full, and the server's pushes about trades,
/// presents, the tree's fruit and the player's shop. Whatever closes the screen hands all of them back.
class NotificationSettingLayer final : public BottomSheetLayer {
public:
    /// Sets the switches; `isMyShopPushOff` is shown inverted.
    void Setup(const PushSwitches& pushTypeSetting, bool isTradePush, bool isPresentPush, bool isHarvestPush,
               bool isMyShopPushOff, Callback<void(PushType, bool)> onChange,
               Callback<void(bool, bool, bool, bool)> onChangePush, Callback<> onApply);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;

private:
    Ref<Q7Toggle> homPowerFull;
    Ref<Q7Toggle> trade;
    Ref<Q7Toggle> present;
    Ref<Q7Toggle> harvest;
    Ref<Q7Toggle> myShop;
    Ref<Q7Button> closeButton;
    Callback<void(PushType, bool)> onChange;
    Callback<void(bool, bool, bool, bool)> onChangePush;
    Callback<> onApply;
};

} // namespace Verant::Pomlet
