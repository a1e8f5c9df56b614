#pragma once

#include "app/core/layer/BottomSheetLayer.h"

namespace Engine {
class Slider;
}

namespace Verant::Pomlet {

class Q7Button;

/// The three volumes: music, the island's ambient sounds, and effects with voices and jingles. A change is heard at
/// once; closing by the button or the back key stores the levels.
class SoundSettingLayer final : public BottomSheetLayer {
public:
    /// Shows the levels, from 0 to 1, and takes the actions for a live change and for storing.
    void Setup(float bgmVolume, float environmentVolume, float seVolume, Callback<void(float)> onChangeBgmVolume,
               Callback<void(float)> onChangeEnvironmentVolume, Callback<void(float)> onChangeSeVolume,
               Callback<void(float, float, float)> saveVolume);

    void Describe(Fields& fields) override;

protected:
    void OnBack(BackReason reason) override;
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
