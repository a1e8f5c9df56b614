#pragma once

#include "app/core/layer/AbstractSubLayer.h"

namespace Verant::Pomlet {

class ProfileSkinController;
class Q7Button;
struct PomletSkinSetting;

/// The record page of the park lottery's own creature: its content is all in its template, in the season's skin.
class LotoBioRecordLayer final : public AbstractSubLayer {
public:
    /// `skin` may be null.
    void Setup(const PomletSkinSetting* skin);

    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    Color CurtainColor() const override { return Color{0, 0, 0, 0}; }
    Task<> OnOpen() override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }

private:
    Ref<Q7Button> closeButton;
    Ref<RectTransform> background;
    Ref<ProfileSkinController> skinController;
};

} // namespace Verant::Pomlet
