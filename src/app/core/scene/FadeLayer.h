#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/core/scene/SceneLoadParam.h"
#include "engine/animation/Tween.h"

#include <vector>

namespace Engine {
class Graphic;
class Image;
class Material;
class Sprite;
} // namespace Engine

namespace Verant::Pomlet {

/// The curtain that hides the screen while a scene is switched: it covers the screen with a colour and later uncovers
/// it, evenly or as a wipe along a transition picture. Uncovering also closes it. The back key passes over it.
///
///     const auto curtain = co_await LayerHandler().AddCurtainAsync();
///     co_await curtain->FadeIn(0.25f);
///     ...
///     co_await curtain->FadeOut(0.25f);
class FadeLayer : public AbstractSubLayer {
public:
    static constexpr std::string_view AlphaParam = "_Alpha";
    static constexpr std::string_view ColorParam = "_Color";
    static constexpr Color DefaultFadeColor = SceneLoadParam::DefaultFadeColor;

    Task<> FadeIn(float time) { return FadeIn(DefaultFadeColor, FadeType::None, time); }
    Task<> FadeIn(Color color, float time) { return FadeIn(color, FadeType::None, time); }
    Task<> FadeIn(FadeType type, float time) { return FadeIn(DefaultFadeColor, type, time); }
    /// Ends a frame after the screen is covered.
    Task<> FadeIn(Color color, FadeType type, float time);

    Task<> FadeOut(float time) { return FadeOut(DefaultFadeColor, FadeType::None, time); }
    Task<> FadeOut(Color color, float time) { return FadeOut(color, FadeType::None, time); }
    Task<> FadeOut(FadeType type, float time) { return FadeOut(DefaultFadeColor, type, time); }
    /// Ends once the screen is uncovered and the curtain has closed.
    Task<> FadeOut(Color color, FadeType type, float time);

    /// Covers only part of the screen: insets from the edges, in canvas units.
    void SetStretchRect(float left, float top, float right, float bottom);

    /// How far the screen is covered, from 0 to 1.
    float Coverage() const;

    void Describe(Fields& fields) override;

protected:
    bool IgnoreBack() const override { return true; }
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;

private:
    Task<> Fade(float time, float from, float to, int transitionIndex, Color color);
    static int TypeToIndex(FadeType type);

    /// The even curtain, and the one that wipes along a picture.
    Ref<Graphic> panel;
    Ref<Image> wipe;
    std::vector<Ref<Sprite>> transitionSprites;

    Ref<Material> mat;
    Tween tweener;
};

} // namespace Verant::Pomlet
