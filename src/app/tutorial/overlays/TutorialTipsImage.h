#pragma once

#include "app/core/layer/AbstractSubLayer.h"

namespace Engine {
class RectTransform;
}

namespace Verant::Pomlet {
class GuideImageSpriteHolder;
class Q7Image;
enum class GuideImageType;
} // namespace Verant::Pomlet

namespace Verant::Pomlet::Tutorial {

/// An explanatory picture placed beside what it explains; it grows in and shrinks away.
class TutorialTipsImage : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;
    /// Shows the picture of that kind, in the player's language, at its own size.
    void Setup(GuideImageType type, bool frame);
    /// Puts the picture's pivot on a screen position.
    void SetPosition(Vec2 position);
    void SetAnchoredPosition(Vec2 position);
    /// Which point of the picture the position names: (1, 0) its bottom-right corner, (0, 1) its top-left.
    void SetPivot(Vec2 pivot);

protected:
    Task<> OnOpen() override;
    Task<> OnClose(CloseMode mode) override;

private:
    Ref<RectTransform> bg;
    Ref<Q7Image> guideImage;
    Ref<RectTransform> guideImageRectTransform;
    Ref<GuideImageSpriteHolder> guideImageSpriteHolder;
};

} // namespace Verant::Pomlet::Tutorial
