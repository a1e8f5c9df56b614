#pragma once

#include "app/core/layer/BottomSheetLayer.h"

#include <string>
#include <vector>

namespace Verant::Pomlet {

class Q7Button;
class Q7Toggle;

/// The choice of the game's language: one switch for each language that the template offers.
class LanguageSettingLayer final : public BottomSheetLayer {
public:
    /// One offered language: its code as the localisation names it, and its switch.
    struct LangToggleInfo {
        void Describe(Fields& fields);

        std::string langType;
        Ref<Q7Toggle> toggle;
    };

    /// Turns on the switch of `lang`; `saveLangSetting` is given the code of another language when it is confirmed.
    void Setup(const std::string& lang, Callback<void(std::string)> saveLangSetting);

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;

private:
    void Confirm();

    Ref<Q7Button> closeButton;
    Ref<Q7Button> confirmButton;
    std::vector<LangToggleInfo> langToggles;
    Callback<void(std::string)> saveLangSetting;
    std::string currentLang;
};

} // namespace Verant::Pomlet
