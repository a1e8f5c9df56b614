#pragma once

#include "app/core/layer/AbstractSubLayer.h"

#include <string>
#include <vector>

namespace Engine {
class Dropdown;
class InputField;
class ScrollView;
class Toggle;
} // namespace Engine

namespace Verant::Pomlet {

class Q7Button;

/// A developer's panel over a stage of two creatures, one left and one right, that play single or paired animations.
/// Each control becomes a command, a list of texts, for whatever owns the stage; besides, it pauses the game's clock
/// and saves a picture of the main camera.
class DebugTamboriumStatus final : public AbstractSubLayer {
public:
    using Command = std::vector<std::string>;
    /// How long a play waits in game time before it starts the animations.
    static constexpr std::int64_t PlayDelayMilliseconds = 1000;

    void Describe(Fields& fields) override;
    bool IgnoreBack() const override { return true; }

    void Setup(Callback<void(const Command&)> action);
    /// Sends the command, but for a focus that goes off: that becomes "off" once no focus toggle is on.
    void Action(bool on, const Command& command);
    Task<> Play();
    void Stop();
    Task<> Save();
    /// Stops the game's clock, or starts it again.
    static void Pause();
    /// Sends the code, with a "#" in front if it has none.
    void UpdateColor(std::string code);
    /// Sends the code of the red, green and blue fields, each 0 to 255; one that does not read is 0.
    void UpdateColor();

    /// "Pair Anim" and one option a pair of animations: the names that begin with "DUO", end with "A" or "B", and are
    /// the same without that.
    static std::vector<std::string> PairOptions(const std::vector<std::string>& animationNames);
    /// The code of three texts of 0 to 255, "#RRGGBB".
    static std::string ColorCode(std::string_view red, std::string_view green, std::string_view blue);

protected:
    void OnCreate() override;

private:
    void WireToggle(Toggle& toggle, const Command& command);
    void BuildPotToggles();
    void BuildDropdowns();
    int SingleIndex(const Dropdown& dropdown) const;

    Ref<Q7Button> closeButton;
    Ref<Q7Button> playButton;
    Ref<Q7Button> backgroundButton;
    Ref<Q7Button> saveButton;
    Ref<Q7Button> pauseButton;
    Ref<Toggle> loopToggle;
    Ref<Toggle> leftHideToggle;
    Ref<Toggle> rightHideToggle;
    Ref<Toggle> uiHideToggle;
    Ref<Toggle> toggleTemplate;
    Ref<ScrollView> potHideScrollRect;
    Ref<Toggle> bothFocusToggle;
    Ref<Toggle> leftFocusToggle;
    Ref<Toggle> rightFocusToggle;
    Ref<InputField> colorCodeInput;
    Ref<InputField> colorRInput;
    Ref<InputField> colorGInput;
    Ref<InputField> colorBInput;
    Ref<Dropdown> singleLeftAnimDropdown;
    Ref<Dropdown> singleRightAnimDropdown;
    Ref<Dropdown> pairAnimDropdown;
    Ref<Toggle> singleAnimToggle;
    Ref<Toggle> pairAnimToggle;
    std::vector<std::string> animationTypes;
    Callback<void(const Command&)> action;
    std::vector<Ref<Toggle>> potItemToggles;
};

} // namespace Verant::Pomlet
