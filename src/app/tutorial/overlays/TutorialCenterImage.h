#pragma once

#include "app/core/layer/AbstractSubLayer.h"
#include "engine/core/Subscription.h"

#include <optional>

namespace Engine {
class CanvasGroup;
class RectTransform;
} // namespace Engine

namespace Verant::Pomlet {
class GuideImageSpriteHolder;
class Q7Image;
enum class GuideImageType;
} // namespace Verant::Pomlet

namespace Verant::Pomlet::Tutorial {

/// An explanatory picture in the middle of the screen; it unfolds in and folds away. It stands where its template
/// puts it, below the balloon, and lower while a balloon that has grown with a long message would reach it; above an
/// area that it is to keep clear of, smaller than its own size where the balloon leaves too little room above that.
class TutorialCenterImage : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;
    /// Shows the picture of that kind, in the player's language, at its own size.
    void Setup(GuideImageType type);
    /// Keeps the picture's frame above that area, such as the menu that the lesson points into.
    void KeepAbove(Ref<Engine::RectTransform> area);

protected:
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;

private:
    void KeepBelowBalloons();

    Ref<RectTransform> frame;
    Ref<CanvasGroup> canvasGroup;
    Ref<Q7Image> guideImage;
    Ref<GuideImageSpriteHolder> guideImageSpriteHolder;
    /// Where the template puts the frame.
    std::optional<Vec2> place;
    /// The picture's own size, and the area that the frame stays above.
    std::optional<Vec2> nativeSize;
    Weak<Engine::RectTransform> floor;
    Subscription frames;
};

} // namespace Verant::Pomlet::Tutorial
