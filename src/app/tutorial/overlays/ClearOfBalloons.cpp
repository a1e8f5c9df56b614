/*
 * Collects the word boxes of open toasts and finds room for a marker beside its target, clear of a
 * given box and inside the screen. TutorialArrow uses both, asking for a place when its own box
 * overlaps some words.
 */
#include "app/tutorial/overlays/ClearOfBalloons.h"

#include "app/tutorial/overlays/TutorialToast.h"
#include "engine/scene/Scenes.h"

#include <algorithm>

namespace Verant::Pomlet::Tutorial {

std::vector<Rect> ShownBalloonWords()
{
    std::vector<Rect> words;
    for (const Ref<TutorialToast>& toast : Scenes::FindAll<TutorialToast>())
        if (toast->IsActiveAndEnabled() && !toast->HasBegunClosing())
            if (const std::optional<Rect> box = toast->WordsBounds())
                words.push_back(*box);
    return words;
}

std::optional<MarkerBeside> PlaceBeside(const Rect& target, Vec2 size, float gap, float level,
                                        const std::optional<Rect>& balloon, float balloonGap, const Rect& screen)
{
    // The balloon can lower the middle but never raise it. With its bottom at 90, a gap of 12 and
    // a marker 40 high, a level of 100 becomes 90 - 12 - 20 = 58.
    const float middle = balloon ? std::min(level, balloon->y - balloonGap - size.y / 2) : level;
    const auto fits = [&](const Rect& box) {
        return !(balloon && box.Overlaps(*balloon)) && box.x >= screen.x && box.y >= screen.y &&
               box.Max().x <= screen.Max().x && box.Max().y <= screen.Max().y;
    };
    for (const bool left : {true, false}) {
        const float x = left ? target.x - gap - size.x : target.Max().x + gap;
        if (const Rect box{x, middle - size.y / 2, size.x, size.y}; fits(box))
            return MarkerBeside{left, box};
    }
    return std::nullopt;
}

} // namespace Verant::Pomlet::Tutorial
