#pragma once

#include "app/core/layer/AbstractSubLayer.h"

namespace Verant::Pomlet {

/// A splash screen that fades in, stays a moment and fades out. Whoever opens it closes it.
class SplashLayer : public AbstractSubLayer {
public:
    static constexpr float FadeSeconds = 0.5f;
    static constexpr int HoldMilliseconds = 1500;

    /// Ends once it is transparent again.
    Task<> Run();

private:
    Task<> Fade(float from, float to);
};

} // namespace Verant::Pomlet
