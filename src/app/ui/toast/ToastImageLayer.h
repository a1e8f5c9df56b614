#pragma once

#include "app/ui/toast/ToastLayer.h"

namespace Engine {
class Image;
class Sprite;
} // namespace Engine

namespace Verant::Pomlet {

/// A toast with an icon before its message.
class ToastImageLayer : public ToastLayer {
public:
    /// Tints the icon; with `setNativeSize` it takes the picture's own size instead of the frame's.
    void SetIcon(Ref<Sprite> icon, const Color& color, bool setNativeSize);

    void Describe(Fields& fields) override;

private:
    Ref<Image> iconImage;
};

} // namespace Verant::Pomlet
