#pragma once

#include "app/care/checkers/PomletViewLayerBase.h"
#include "engine/core/Color.h"

#include <string>
#include <vector>

namespace Engine {
class Slider;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class DressupPomletChangePanel;
class Pomlet;
class PomletProperty;
class Q7Button;

/// A creature alive in a view on a tiled ground, with a slider that tries other sizes, and another of the island's
/// creatures beside it to compare with; nothing is saved.
class PomletSizeLayerBase : public PomletViewLayerBase {
public:
    static constexpr int MAX_SLIDER = 150;
    static constexpr int MIN_SLIDER = 50;
    static constexpr int DEFAULT_SLIDER = 100;
    static constexpr float POMLET_MARGIN = 0.5f;
    static constexpr float POMLET_MARGIN_ADJUST = 1.12f;
    static constexpr float POMLET_BOTTOM_ADJUST = 2.0f;
    static constexpr float POMLET_WRAPPER_SCALE = 0.175f;
    static constexpr float TWEEN_TIME = 0.2f;
    static constexpr float POMLET_LEFT_EDGE = -3.7f;
    static constexpr float TILE_INITIAL_POSY = -200.0f;

    struct SliderObject {
        Ref<Slider> slider;
        Ref<Text> sizeText;
        Ref<Q7Button> plusButton;
        Ref<Q7Button> minusButton;
        void Describe(Fields& fields);
    };

    /// 100 plus a hundredth of the size, a half going away from zero.
    static int PomletSizeToSliderValue(int size);

    void UpdateSize(float value);
    void IncrementSize();
    void DecrementSize();
    void OnScreenTapped(Vec2 point) override;
    void OnScroll(Vec3 delta) override;
    void ResetScroll();
    void OnZoom(float deltaScale) override;
    void ResetZoom();
    void UpdatePomletPosition(bool init);
    void ToggleSubPomlet(Ref<PomletProperty> property);
    void DeleteSubPomlet();

    const Ref<Pomlet>& SubPomlet() const { return subPomlet; }
    const std::string& SubPomletUid() const { return subPomletUid; }

    void Describe(Fields& fields) override;

protected:
    Task<> OnOpen() override;

    Task<> CreateRawImage(std::string pomletId, std::vector<std::string> wearingItems, AvatarDef::Direction direction,
                          float pomletScale);
    Task<> CreateSubPomletAsync(Ref<PomletProperty> property);
    Task<> UnSelectPomletChangePanel();

    SliderObject sliderObject;
    Ref<Q7Button> resetButton;
    Ref<Q7Button> originalButton;
    Ref<DressupPomletChangePanel> pomletChangePanel;
    Ref<Q7Button> panelDisableButton;
    Ref<Node> tileBg;

    Callback<void(std::string)> showToaster;
    int defaultSizeValue = DEFAULT_SLIDER;
    int originalSizeValue = DEFAULT_SLIDER;
    Ref<Pomlet> subPomlet;
    std::string subPomletUid;
    bool sizeChange = true;
    float subPomletPosY = 0;
    Vec3 pomletImgInitialPos{};
};

/// The size checker of one of the player's own creatures.
class PomletSizeLayer final : public PomletSizeLayerBase {
public:
    /// The species that has no size of its own.
    static constexpr std::string_view FixedSizeSpecies = "999-n-000";

    /// Call it right after the screen is added.
    Task<> Setup(std::string pomletId, std::vector<Color> pomletColors, int pomletSize,
                 std::vector<std::string> wearingItems, Callback<> onOpenWebViewPopup,
                 Callback<void(std::string)> showToaster);
    /// The island's other creatures to compare with; the shown one's uid marks none of them.
    void SetupChangePanel(const std::vector<Ref<PomletProperty>>& pomletPropertyList, const std::string& selectedUid);
};

} // namespace Verant::Pomlet
