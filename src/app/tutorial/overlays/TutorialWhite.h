#pragma once

#include "app/core/layer/AbstractSubLayer.h"

namespace Engine {
class RectTransform;
}

namespace Verant::Pomlet {
class Q7Image;
}

namespace Verant::Pomlet::Tutorial {

/// A white sheet behind the interface that hides the island while the tutorial builds it or leaves it.
class TutorialWhite : public AbstractSubLayer {
public:
    void Describe(Fields& fields) override;
    /// The sheet turns opaque white at once.
    void PlayFadeOut();

protected:
    bool IgnoreBack() const override { return true; }
    Task<> OnOpen() override;

private:
    Ref<RectTransform> bg;
    Ref<Q7Image> whiteImage;
};

} // namespace Verant::Pomlet::Tutorial
