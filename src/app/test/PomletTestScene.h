#pragma once

#include "app/rigs/pomlet/PomletBodyColor.h"
#include "app/rigs/pomlet/PomletTypes.h"
#include "app/test/PomletTestDefines.h"
#include "app/test/TestStageScene.h"

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Verant::Pomlet {

class Pomlet;
class PomletTestColorLayer;

/// A developer's stage for one creature rig at a time: a species from the bundles, or one of the player's own with
/// its worn items and colours, turned with a tap, moved with a drag and scaled with a pinch or the panel; each
/// animation played, or played once while its frames are saved; its three colours shifted channel by channel, and the
/// camera's background set. Its lists hang on the debug menu, which it gives its entries while it is loaded.
class PomletTestScene final : public TestStageScene {
public:
    using ColorMode = PomletTestDefines::ColorMode;
    using Rgb = std::array<float, 3>;

    static constexpr float DefaultScale = 0.5f;

    PomletTestScene();
    ~PomletTestScene() override;

    void OpenDebugDialog(DebugDialog& dialog) override;
    void CloseDebugDialog(DebugDialog& dialog) override;

    void OpenAnimationDialog();
    void OpenObjectDialog();
    /// Builds the species' creature, or the player's creature of that uid, in place of the one shown.
    Task<> InitPomlet(std::string pomletId, std::optional<std::string> pomletUid);
    void CaptureOneShot();
    void SwitchSlider(ColorMode mode);
    void ChangePomletMode() { SwitchSlider(ColorMode::Pomlet); }
    void ChangeColoringMode() { SwitchSlider(ColorMode::Coloring); }
    void ChangeBgMode() { SwitchSlider(ColorMode::Background); }
    void ChangePomletRedColor(float value) { ChangePomletColor(0, value); }
    void ChangePomletGreenColor(float value) { ChangePomletColor(1, value); }
    void ChangePomletBlueColor(float value) { ChangePomletColor(2, value); }
    void ChangePomletScale(float scale);
    void ChangeBgColor(float r, float g, float b);
    void SaveSerialNumberImage(PomletAnimationType type);

    /// The species' ids as the list offers them: the bundles' in reverse order.
    std::vector<std::string> ListedSpecies() const;
    const Ref<Pomlet>& ShownPomlet() const { return pomlet; }
    ColorMode CurrentMode() const { return currentMode; }
    const std::vector<Color>& CurrentColor() const { return currentColor; }
    const BodyColors& DefaultColor() const { return defaultColor; }
    Ref<PomletTestColorLayer> SliderLayer() const { return sliderLayer; }
    AnimationCaptureUtils& CaptureUtils() const { return *captureUtils; }
    bool ShadowActive() const { return shadowActive; }
    void SetShadowActive(bool active) { shadowActive = active; }

    /// Channel `channel` of each colour, shifted from the defaults: in colouring mode from the brightest plain value.
    static std::vector<Color> ShiftChannel(const std::vector<Color>& colors, const BodyColors& defaults, int channel,
                                           float value, std::optional<float> brightest);

protected:
    Task<> Load(SceneArguments args) override;
    Task<> Unload() override;

private:
    void FillSpeciesList(DebugDialog& list) override;
    void ConnectGestures(GestureLayer& layer) override;
    void LateUpdate() override;
    Task<> OpenAnimationDialogAsync();
    Task<> OpenObjectDialogAsync();
    void AddObjectDialogItem(DebugDialog& dialog);
    void StartEffectCapture(const std::string& path);
    Task<> OpenColoringNotice();
    void PlayAnimation(PomletAnimationType type);
    void ChangePomletColor(int channel, float value);
    void UpdatePomletColor();
    Rgb BackgroundRgb() const;

    Ref<Pomlet> pomlet;
    /// Counts the builds, so that only the latest shows its creature.
    int buildNumber = 0;
    Rgb defaultColorValue{};
    Ref<PomletTestColorLayer> sliderLayer;
    BodyColors defaultColor{Color::White(), Color::White(), Color::White()};
    Rgb defaultBgColor{};
    Rgb black{};
    Rgb colorDelta{};
    std::vector<Color> currentColor;
    bool shadowActive = true;
    ColorMode currentMode = ColorMode::Pomlet;
    std::map<std::string, std::string> objectList;
};

} // namespace Verant::Pomlet
