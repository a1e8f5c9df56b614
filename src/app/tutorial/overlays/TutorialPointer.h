#pragma once

#include "app/core/layer/AbstractSubLayer.h"

#include <string>

namespace Engine {
class RectTransform;
class Text;
} // namespace Engine

namespace Verant::Pomlet::Tutorial {

/// A marker with a short caption over a spot of the island; several may be open at once.
class TutorialPointer : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;
    /// Places the marker over `worldPosition` + `offset` as the main camera shows it now; the caption is shown as
    /// given.
    void Setup(Vec3 worldPosition, Vec3 offset, std::string caption);

protected:
    bool IgnoreBack() const override { return true; }
    Task<> OnOpen() override;

private:
    Ref<RectTransform> bg;
    Ref<RectTransform> icon;
    Ref<Text> caption;
    Vec2 screenScale{1, 1};
};

} // namespace Verant::Pomlet::Tutorial
