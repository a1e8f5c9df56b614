#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "app/rigs/AvatarDef.h"
#include "engine/core/Subscription.h"

#include <string>
#include <string_view>
#include <vector>

namespace Verant::Pomlet {

class PomletColorGesture;
class PomletRawRenderer;
class Q7Button;
class Q7RawImage;

/// What the colour and size checkers share: a sheet from the bottom with a creature alive in a view of its own, which
/// a tap turns round and a drag or a pinch moves and zooms, a help button and a close button. Nothing is saved.
class PomletViewLayerBase : public AbstractSubLayer {
public:
    static constexpr float OrthographicSize = 7.0f;

    virtual void OnScreenTapped(Vec2 point) = 0;
    virtual void OnScroll(Vec3 delta) = 0;
    virtual void OnZoom(float deltaScale) = 0;

protected:
    LayerTransitionType InTransitionType() const override { return LayerTransitionType::BOTTOM_IN; }
    LayerTransitionType OutTransitionType() const override { return LayerTransitionType::BOTTOM_OUT; }
    /// Stretches the back into the safe area and opens; the buttons and gestures are wired by `WireViewControls`.
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;
    void OnDestroy() override;

    /// The view's parts, with the name that the template gives the gesture area.
    void DescribeView(Fields& fields, std::string_view gestureName);
    /// The help and close buttons and the gestures over the creature.
    void WireViewControls();
    /// Builds the creature anew in a renderer of the view's size, hidden until `ShowCreature`; one that cannot be made
    /// leaves the view empty. The camera sees `orthographicSize` world units above and below the middle.
    Task<> CreateCreature(std::string pomletId, std::vector<std::string> wearingItems, AvatarDef::Direction facing,
                          float orthographicSize = OrthographicSize);
    void ShowCreature();
    /// Turns the creature round, unless a tap was taken less than a moment ago; false then.
    bool TurnAround();

    Ref<Q7RawImage> pomletImage;
    Ref<Q7Button> openWebViewButton;
    Ref<Q7Button> closeButton;
    Ref<PomletColorGesture> pomletGesture;

    Ref<PomletRawRenderer> pomletRenderer;
    AvatarDef::Direction direction = AvatarDef::Direction::LEFT_DOWN;
    Callback<> onOpenWebViewPopup;
    SubscriptionGroup gestures;
};

} // namespace Verant::Pomlet
