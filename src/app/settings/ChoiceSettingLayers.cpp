/*
 * Settings screens that offer two values each, with a button for either one. Setup names the
 * current value in the label and keeps the save callback; the shared OnOpen binds the close button
 * and calls BindChoices, where each screen ties its two buttons to that callback. They differ in
 * what a press does: graphics and park pass on either value and close, hints and skin pass on only
 * a change and close, and emoji passes on either value and leaves the screen open.
 */
#include "app/settings/ChoiceSettingLayers.h"

#include "app/localization/components/TranslateText.h"

#include "app/core/skin/PomletSkinDefine.h"
#include "app/localization/LocalizeManager.h"
#include "app/ui/widgets/Q7Button.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(GraphicSettingLayer);
REGISTER_COMPONENT(HintSettingLayer);
REGISTER_COMPONENT(EmojiSettingLayer);
REGISTER_COMPONENT(ParkSettingLayer);
REGISTER_COMPONENT(SkinSettingLayer);

void ChoiceSettingLayer::Describe(Fields& fields)
{
    AbstractSubLayer::Describe(fields);
    FIELDS(valueText, closeButton);
}

// The base opening is awaited last, so the close button and both value buttons are bound before it
// starts. The handlers look up the save callback at the press, so binding does not need Setup to
// have run.
Task<> ChoiceSettingLayer::OnOpen()
{
    closeButton->OnClick(this, [this] { Close(); });
    BindChoices();
    co_await AbstractSubLayer::OnOpen();
}

void GraphicSettingLayer::Describe(Fields& fields)
{
    ChoiceSettingLayer::Describe(fields);
    FIELDS(lowRefreshRateButton, normalRefreshRateButton);
}

void GraphicSettingLayer::Setup(bool isLowRefreshRate, Callback<void(bool)> save)
{
    valueText->SetText(isLowRefreshRate ? Localize("低負荷") : Localize("標準"));
    saveGraphicSetting = std::move(save);
}

void GraphicSettingLayer::BindChoices()
{
    // Either button saves, also the value that is already set.
    for (const bool low : {true, false}) {
        (low ? lowRefreshRateButton : normalRefreshRateButton)->OnClick(this, [this, low] {
            // The captured flag is the value to store, true for low load. With no callback set,
            // the press just closes the screen.
            if (saveGraphicSetting)
                saveGraphicSetting(low);
            Close();
        });
    }
}

void HintSettingLayer::Describe(Fields& fields)
{
    ChoiceSettingLayer::Describe(fields);
    FIELDS(settingShowButton, settingHideButton);
}

void HintSettingLayer::Setup(bool hidden, Callback<void(bool)> save)
{
    isHintHidden = hidden;
    valueText->SetText(hidden ? Localize("表示しない") : Localize("表示する"));
    saveHintSetting = std::move(save);
}

void HintSettingLayer::BindChoices()
{
    for (const bool hide : {false, true}) {
        (hide ? settingHideButton : settingShowButton)->OnClick(this, [this, hide] {
            // With hints hidden now, pressing hide compares true with true and saves nothing,
            // while pressing show compares false with true and saves false.
            if (hide != isHintHidden && saveHintSetting)
                saveHintSetting(hide);
            Close();
        });
    }
}

void EmojiSettingLayer::Describe(Fields& fields)
{
    ChoiceSettingLayer::Describe(fields);
    FIELDS(disableButton, enableRateButton);
}

void EmojiSettingLayer::Setup(bool disable, Callback<void(bool)> save)
{
    valueText->SetText(disable ? Localize("利用しない") : Localize("利用する"));
    saveEmojiSetting = std::move(save);
}

void EmojiSettingLayer::BindChoices()
{
    for (const bool disable : {true, false}) {
        (disable ? disableButton : enableRateButton)->OnClick(this, [this, disable] {
            if (saveEmojiSetting)
                saveEmojiSetting(disable);
        });
    }
}

void ParkSettingLayer::Describe(Fields& fields)
{
    ChoiceSettingLayer::Describe(fields);
    FIELDS(noButton, yesButton);
}

void ParkSettingLayer::Setup(bool isHidden, Callback<void(bool)> save)
{
    valueText->SetText(isHidden ? Localize("表示しない") : Localize("表示する"));
    saveParkSetting = std::move(save);
}

void ParkSettingLayer::BindChoices()
{
    // Either button saves, also the value that is already set.
    for (const bool hide : {true, false}) {
        (hide ? noButton : yesButton)->OnClick(this, [this, hide] {
            if (saveParkSetting)
                saveParkSetting(hide);
            Close();
        });
    }
}

void SkinSettingLayer::Describe(Fields& fields)
{
    ChoiceSettingLayer::Describe(fields);
    FIELDS(offButton, onButton, skinDefine);
}

void SkinSettingLayer::Setup(const std::optional<std::string>& disabledKey, SaveSkinSetting save)
{
    const PomletSkinSetting* current = skinDefine->GetSkin({});
    // With no look in force, switching off still keeps the key "empty" until the next start.
    currentSkinKey = current ? current->key : "empty";
    // Stays empty when no look is in force, and is handed over with the key on switching off.
    currentSkinEndTime = current ? current->endTime : std::string();
    saveSkinSetting = std::move(save);
    // Off only if the stored key names the look in force now: with "spring" in force, a stored
    // "spring" gives off, while a stored "winter" or no stored key gives on. A switch-off
    // therefore does not carry over to a look with another key.
    isSkinEnabled = !disabledKey || currentSkinKey != *disabledKey;
    valueText->SetText(isSkinEnabled ? Localize("利用する") : Localize("利用しない"));
}

void SkinSettingLayer::BindChoices()
{
    // Only a change is saved: the scene reloads for it.
    offButton->OnClick(this, [this] {
        // Passes the key and end time that Setup kept instead of asking for the look again, so
        // what is switched off is the look the label spoke of.
        if (isSkinEnabled)
            saveSkinSetting(currentSkinKey, currentSkinEndTime);
        Close();
    });
    onButton->OnClick(this, [this] {
        if (!isSkinEnabled)
            saveSkinSetting(std::nullopt, std::nullopt);
        Close();
    });
}

} // namespace Verant::Pomlet
