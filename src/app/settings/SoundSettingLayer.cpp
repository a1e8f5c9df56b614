/*
 * Connects three volume sliders to actions supplied by whoever opens the sheet. `OnCreate` wires
 * the sliders and the button once, `Setup` then gives the levels and the actions, and the button
 * and `OnBack` both end in `SaveAndClose`. A moving slider runs only its live action; the three
 * levels are handed over for storing together, at the close.
 */
#include "app/settings/SoundSettingLayer.h"

#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/ui/controls/Slider.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(SoundSettingLayer);

void SoundSettingLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(bgmSlider, environmentSlider, seSlider, closeButton);
}

void SoundSettingLayer::OnCreate()
{
    AbstractSubLayer::OnCreate();
    // Safe before `Setup`; the sliders report only once it has given the actions.
    closeButton->OnClick(this, [this] { SaveAndClose(); });
    // The action is tested when the slider reports, not when it is connected, so a change that
    // comes while no action is set is dropped.
    bgmSlider->onValueChanged.Connect(this,
                                      [this](float level) { onChangeBgmVolume ? onChangeBgmVolume(level) : void(); });
    environmentSlider->onValueChanged.Connect(
        this, [this](float level) { onChangeEnvironmentVolume ? onChangeEnvironmentVolume(level) : void(); });
    seSlider->onValueChanged.Connect(this,
                                     [this](float level) { onChangeSeVolume ? onChangeSeVolume(level) : void(); });
}

void SoundSettingLayer::Setup(float bgmVolume, float environmentVolume, float seVolume, Callback<void(float)> changeBgm,
                              Callback<void(float)> changeEnvironment, Callback<void(float)> changeSe,
                              Callback<void(float, float, float)> save)
{
    // The levels go in silently, before the new actions are taken: opening the sheet is not a
    // change of volume.
    bgmSlider->SetValueWithoutNotify(bgmVolume);
    environmentSlider->SetValueWithoutNotify(environmentVolume);
    seSlider->SetValueWithoutNotify(seVolume);
    onChangeBgmVolume = std::move(changeBgm);
    onChangeEnvironmentVolume = std::move(changeEnvironment);
    onChangeSeVolume = std::move(changeSe);
    saveVolume = std::move(save);
}

void SoundSettingLayer::OnBack(BackReason /*reason*/)
{
    // Also during the opening transition, which the base would wait for; a tap on the curtain keeps the levels too.
    SaveAndClose();
}

void SoundSettingLayer::SaveAndClose()
{
    // With no store action set, the layer just closes.
    if (saveVolume)
        saveVolume(bgmSlider->Value(), environmentSlider->Value(), seSlider->Value());
    Close();
}

} // namespace Verant::Pomlet
