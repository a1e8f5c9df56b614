#pragma once

#include "app/core/layer/BottomSheetLayer.h"

#include <optional>
#include <string>

namespace Verant::Pomlet {

class PomletSkinDefine;
class Q7Button;
class TranslateText;

/// The shape of the settings with two values: a line that names the current one, a button for each, and a close
/// button. The back key closes without storing anything.
class ChoiceSettingLayer : public BottomSheetLayer {
public:
    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;
    /// Binds the two value buttons.
    virtual void BindChoices() = 0;

    Ref<TranslateText> valueText;
    Ref<Q7Button> closeButton;
};

/// The frame rate: low load at 30 frames a second, or standard at 60.
class GraphicSettingLayer final : public ChoiceSettingLayer {
public:
    void Setup(bool isLowRefreshRate, Callback<void(bool)> saveGraphicSetting);
    void Describe(Fields& fields) override;

protected:
    void BindChoices() override;

private:
    Ref<Q7Button> lowRefreshRateButton;
    Ref<Q7Button> normalRefreshRateButton;
    Callback<void(bool)> saveGraphicSetting;
};

/// Whether the game shows its hints; only a change is saved.
class HintSettingLayer final : public ChoiceSettingLayer {
public:
    void Setup(bool isHintHidden, Callback<void(bool)> saveHintSetting);
    void Describe(Fields& fields) override;

protected:
    void BindChoices() override;

private:
    Ref<Q7Button> settingShowButton;
    Ref<Q7Button> settingHideButton;
    Callback<void(bool)> saveHintSetting;
    bool isHintHidden = false;
};

/// Whether the emoji of board posts are drawn. The handler closes the screen once the choice is made.
class EmojiSettingLayer final : public ChoiceSettingLayer {
public:
    void Setup(bool disable, Callback<void(bool)> saveEmojiSetting);
    void Describe(Fields& fields) override;

protected:
    void BindChoices() override;

private:
    Ref<Q7Button> disableButton;
    Ref<Q7Button> enableRateButton;
    Callback<void(bool)> saveEmojiSetting;
};

/// Whether friends see the player to join in the park; the server keeps it.
class ParkSettingLayer final : public ChoiceSettingLayer {
public:
    /// `isHidden` is true while friends do not see the player.
    void Setup(bool isHidden, Callback<void(bool)> saveParkSetting);
    void Describe(Fields& fields) override;

protected:
    void BindChoices() override;

private:
    Ref<Q7Button> noButton;
    Ref<Q7Button> yesButton;
    Callback<void(bool)> saveParkSetting;
};

/// Whether the seasonal look that is in force now is shown. Switching it off keeps it off until its season ends.
class SkinSettingLayer final : public ChoiceSettingLayer {
public:
    /// Given the key and the end of the look to switch off, or none for both to switch looks on again.
    using SaveSkinSetting = Callback<void(std::optional<std::string>, std::optional<std::string>)>;

    /// `disabledKey` is the look the player switched off, if any.
    void Setup(const std::optional<std::string>& disabledKey, SaveSkinSetting save);
    void Describe(Fields& fields) override;

protected:
    void BindChoices() override;

private:
    Ref<Q7Button> offButton;
    Ref<Q7Button> onButton;
    Ref<PomletSkinDefine> skinDefine;
    SaveSkinSetting saveSkinSetting;
    bool isSkinEnabled = true;
    std::string currentSkinKey;
    std::string currentSkinEndTime;
};

} // namespace Verant::Pomlet
