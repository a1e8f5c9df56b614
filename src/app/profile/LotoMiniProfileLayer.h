#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/luckyjumbo/LuckyJumboDefine.h"

#include <vector>

namespace Engine {
class Graphic;
}

namespace Verant::Pomlet {

class Q7Button;
struct PomletSkinSetting;

/// Paints the parts of a screen in the colours of a seasonal skin, each part by the colour that it names.
class ProfileSkinController final : public UiComponent {
public:
    /// Which colour of the skin a part takes.
    enum class SkinType {
        BgColor = 0,
        BaseColor = 1,
        SelectedColor = 2,
        CaptionColor = 3,
        TextColor = 4,
        IdColor = 5,
        DotLineColor = 6,
    };

    struct SeasonalObject {
        /// A `SkinType`; another number is passed over.
        int skinType = 0;
        /// May be absent.
        Ref<Graphic> content;
        void Describe(Fields& fields);
    };

    /// Nothing changes without a skin.
    void ApplySeasonal(const PomletSkinSetting* skin) const;
    static void SetColor(const SeasonalObject& object, const Color& color);

    void Describe(Fields& fields) override;

private:
    std::vector<SeasonalObject> seasonalObjects;
};

/// The small profile of the park lottery's creature: its picture of the season, in the season's colours.
class LotoMiniProfileLayer final : public AbstractSubLayer {
public:
    void Setup(LuckyJumboSeason thumbnailSeason, const PomletSkinSetting* skin);
    void SetupThumbnail(LuckyJumboSeason season);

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
    Ref<Node> thumbnailNormal;
    Ref<Node> thumbnailWinter;
    Ref<ProfileSkinController> skinController;
};

} // namespace Verant::Pomlet
