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
/// puts it, below the balloon, and lower only while the words of a balloon that has grown with a long message would
/// reach it.
class TutorialCenterImage : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;
    /// Shows the picture of that kind, in the player's language, at its own size.
    void Setup(GuideImageType type);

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
    Subscription frames;
};

} // namespace Verant::Pomlet::Tutorial
