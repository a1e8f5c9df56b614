#pragma once

#include "app/core/layer/BottomSheetLayer.h"

namespace Verant::Pomlet {

class Q7Button;
class ToggleSwitch;

/// Whether new items carry their marks. Whatever closes the screen hands the switch back.
class NewBadgeSettingLayer final : public BottomSheetLayer {
public:
    void Setup(bool showNewItemBadge, Callback<void(bool)> onClose);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;

private:
    Ref<ToggleSwitch> newItems;
    Ref<Q7Button> closeButton;
    Callback<void(bool)> onClose;
};

} // namespace Verant::Pomlet
