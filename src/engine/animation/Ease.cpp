/*
 * Maps progress along a way to eased progress, mostly through glm's easing functions. Eased
 * settles both ends itself, so that the curves see only what lies strictly between 0 and 1. The
 * macro must stay above the glm include, as glm rejects its experimental headers without it.
 */
#include "engine/animation/Ease.h"

#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/easing.hpp>

namespace Engine {

namespace {

// glm's own curve of this name runs its first half backwards.
float BounceInOut(float progress)
{
    // Each half is a whole bounce at double pace and half height, and the two meet at 0.5. A
    // progress of 0.25 gives half of the ease-in at 0.5; 0.75 gives half of 1 plus the ease-out at
    // 0.5.
    return progress < 0.5f ? glm::bounceEaseIn(2 * progress) / 2 : (1 + glm::bounceEaseOut(2 * progress - 1)) / 2;
}

} // namespace

float Eased(Ease ease, float progress)
{
    // Progress outside the range is held at the ends, since glm defines these curves only from 0
    // to 1. Returning the ends here also keeps them free of rounding.
    if (progress <= 0)
        return 0;
    if (progress >= 1)
        return 1;

    // clang-format off
    switch (ease) {
    // There is no default case, so a compiler can warn of an easing left out; a value outside the
    // enum ends as linear.
    case Ease::Linear: return progress;
    // The jump to 1 comes from the check above.
    case Ease::Step: return 0;
    case Ease::InSine: return glm::sineEaseIn(progress);
    case Ease::OutSine: return glm::sineEaseOut(progress);
    case Ease::InOutSine: return glm::sineEaseInOut(progress);
    case Ease::InQuad: return glm::quadraticEaseIn(progress);
    case Ease::OutQuad: return glm::quadraticEaseOut(progress);
    case Ease::InOutQuad: return glm::quadraticEaseInOut(progress);
    case Ease::InCubic: return glm::cubicEaseIn(progress);
    case Ease::OutCubic: return glm::cubicEaseOut(progress);
    case Ease::InOutCubic: return glm::cubicEaseInOut(progress);
    case Ease::InQuart: return glm::quarticEaseIn(progress);
    case Ease::OutQuart: return glm::quarticEaseOut(progress);
    case Ease::InOutQuart: return glm::quarticEaseInOut(progress);
    case Ease::InQuint: return glm::quinticEaseIn(progress);
    case Ease::OutQuint: return glm::quinticEaseOut(progress);
    case Ease::InOutQuint: return glm::quinticEaseInOut(progress);
    case Ease::InExpo: return glm::exponentialEaseIn(progress);
    case Ease::OutExpo: return glm::exponentialEaseOut(progress);
    case Ease::InOutExpo: return glm::exponentialEaseInOut(progress);
    case Ease::InCirc: return glm::circularEaseIn(progress);
    case Ease::OutCirc: return glm::circularEaseOut(progress);
    case Ease::InOutCirc: return glm::circularEaseInOut(progress);
    case Ease::InBack: return glm::backEaseIn(progress);
    case Ease::OutBack: return glm::backEaseOut(progress);
    case Ease::InOutBack: return glm::backEaseInOut(progress);
    case Ease::InElastic: return glm::elasticEaseIn(progress);
    case Ease::OutElastic: return glm::elasticEaseOut(progress);
    case Ease::InOutElastic: return glm::elasticEaseInOut(progress);
    case Ease::InBounce: return glm::bounceEaseIn(progress);
    case Ease::OutBounce: return glm::bounceEaseOut(progress);
    case Ease::InOutBounce: return BounceInOut(progress);
    }
    // clang-format on
    return progress;
}

} // namespace Engine
