#pragma once

#include "app/core/layer/AbstractSubLayer.h"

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

/// An explanatory picture in the middle of the screen; it unfolds in and folds away.
class TutorialCenterImage : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;
    /// Shows the picture of that kind, in the player's language, at its own size.
    void Setup(GuideImageType type);

protected:
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;

private:
    Ref<RectTransform> frame;
    Ref<CanvasGroup> canvasGroup;
    Ref<Q7Image> guideImage;
    Ref<GuideImageSpriteHolder> guideImageSpriteHolder;
};

} // namespace Verant::Pomlet::Tutorial
