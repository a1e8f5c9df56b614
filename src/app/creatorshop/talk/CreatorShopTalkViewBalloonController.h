#pragma once

#include "app/Prelude.h"
#include "app/creatorshop/CreatorShopView.h"
#include "engine/animation/Tween.h"
#include "engine/core/Color.h"
#include "engine/ui/UiComponent.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class Animator;
class RectTransform;
class Graphic;
class RawImage;
class Text;
} // namespace Engine

namespace Verant::Pomlet {

class CreatorShopColorSettings;

/// The mark in the creator's balloon that asks for a tap: it bobs up and down while it shows.
class CreatorShopTalkViewClickMarker final : public UiComponent {
public:
    void Describe(Fields& fields) override;
    void SetVisible(bool visible);
    void SetColor(const Color& color);

private:
    Ref<Engine::Graphic> image;
    float duration = 0.5f;
    float basePosition = 0;
    float distance = 8;
    std::optional<Engine::Tween> tween;
};

/// A talk balloon: the shop's balloon with a tap mark, where it has one, in the colour of the words.
class CreatorShopViewTalkBalloonView final : public CreatorShopViewBalloonView {
public:
    void Describe(Fields& fields) override;
    void SetColor(const CreatorShopColorSettings& colors) override;
    void SetVisibleMarker(bool visible);

private:
    Ref<CreatorShopTalkViewClickMarker> clickMarker;
};

/// Puts a balloon over a head in the talk's picture of the stage, kept inside the screen, with its tail pointing
/// down at the head.
class CreatorShopTalkViewBalloonPositionFitter final : public UiComponent {
public:
    void Describe(Fields& fields) override;

    /// `screen`: a point of the talk camera's picture, in its pixels.
    void SetPosition(Vec3 screen);
    void UpdateBalloonPosition(Vec3 screen);
    void UpdateTailPosition(Vec3 screen);
    /// Where a point of the picture lies on the screen.
    Vec3 RenderTexturePositionToWorld(Vec3 screen) const;

private:
    /// Where a world point lies in the anchored position of `node`.
    static Vec2 AnchoredPositionOf(Node& node, Vec3 world);
    /// The point of the parent's area from which a rectangle's anchored position counts.
    static Vec2 AnchorPoint(RectTransform& rectangle, const Rect& parentArea);

    Ref<Node> target;
    Ref<Engine::RawImage> frame;
    Ref<Node> tail;
    Vec2 offset{0, 0};
    float xMin = 0;
    float xMax = 750;
    /// How close to a side of the balloon its tail may come.
    float tailMargin = 40;
};

/// One balloon of the talk: it pops up with its words and the balloon sound, and tells when it has appeared, so that
/// a tap can go on only then.
class CreatorShopTalkViewBalloonController final : public UiComponent {
public:
    /// The animator's state that the balloon appears with.
    static constexpr std::string_view AppearState = "balloon_in";

    void Describe(Fields& fields) override;

    /// Places the balloon over a head; without one it keeps its place in the template. `playSound` plays the
    /// balloon's sound as it appears.
    void Init(Callback<> playSound, const std::optional<Vec3>& headOnScreen);
    /// `onComplete` comes once the balloon has appeared, unless it was hidden or shown anew first.
    void Show(const std::optional<std::string>& name, const std::string& text, Callback<> onComplete);
    void Hide();
    bool IsShown() const;
    void SetColor(const CreatorShopColorSettings& colors);
    void SetVisibleClickMarker(bool visible);
    const Ref<CreatorShopViewTalkBalloonView>& View() const { return view; }

private:
    Task<> Appear(int shown, Callback<> onComplete);

    Ref<CreatorShopViewTalkBalloonView> view;
    Ref<CreatorShopTalkViewBalloonPositionFitter> positionFitter;
    Ref<Engine::Animator> animator;
    int durationMilliSecond = 350;
    Callback<> soundHandler;
    int serial = 0;
};

} // namespace Verant::Pomlet
