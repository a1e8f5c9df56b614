#pragma once

#include "app/core/layer/AbstractSubLayer.h"

namespace Engine {
class Slider;
}

namespace Verant::Pomlet {

class Q7Button;

/// The three volumes: music, the island's ambient sounds, and effects with voices and jingles. A change is heard at
/// once; closing by the button or the back key stores the levels.
class SoundSettingLayer final : public AbstractSubLayer {
public:
    /// Shows the levels, from 0 to 1, and takes the actions for a live change and for storing.
    void Setup(float bgmVolume, float environmentVolume, float seVolume, Callback<void(float)> onChangeBgmVolume,
               Callback<void(float)> onChangeEnvironmentVolume, Callback<void(float)> onChangeSeVolume,
               Callback<void(float, float, float)> saveVolume);

    void Describe(Fields& fields) override;

protected:
    bool UseCurtain() const override { return true; }
    void OnBack(BackReason reason) override;
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    void OnCreate() override;

private:
    void SaveAndClose();

    Ref<Slider> bgmSlider;
    Ref<Slider> environmentSlider;
    Ref<Slider> seSlider;
    Ref<Q7Button> closeButton;
    Callback<void(float)> onChangeBgmVolume;
    Callback<void(float)> onChangeEnvironmentVolume;
    Callback<void(float)> onChangeSeVolume;
    Callback<void(float, float, float)> saveVolume;
};

} // namespace Verant::Pomlet
