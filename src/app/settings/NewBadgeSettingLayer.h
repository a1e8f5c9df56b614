#pragma once

#include "app/core/layer/AbstractSubLayer.h"

namespace Verant::Pomlet {

class Q7Button;
class ToggleSwitch;

/// Whether new items carry their marks. Whatever closes the screen hands the switch back.
class NewBadgeSettingLayer final : public AbstractSubLayer {
public:
    void Setup(bool showNewItemBadge, Callback<void(bool)> onClose);

    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }

private:
    Ref<ToggleSwitch> newItems;
    Ref<Q7Button> closeButton;
    Callback<void(bool)> onClose;
};

} // namespace Verant::Pomlet
