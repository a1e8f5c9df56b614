/*
 * Keeps a list of the fingers held down, with their middle, and passes each change on to
 * `Recognize` once both are up to date.
 */
#include "engine/ui/input/Gesture.h"

namespace Engine {

void Gesture::ObservePointer(PointerPhase phase, PointerEvent& event)
{
    const auto touch = std::ranges::find(touches, event.id, &Touch::id);
    if (phase == PointerPhase::Down) {
        // Read before the finger is added: the first one resets the flag, a further one sets it.
        hadSeveralPointers = !touches.empty();
        touches.push_back({event.id, event.position});
    } else if (touch == touches.end()) {
        return;
    } else if (phase == PointerPhase::Move) {
        touch->position = event.position;
    } else {
        touches.erase(touch);
    }

    screenPosition = touches.empty() ? event.position : Vec2(0);
    for (const Touch& held : touches)
        screenPosition += held.position / static_cast<float>(touches.size());
    Recognize(phase, event);
}

float Gesture::Spread() const
{
    float spread = 0;
    // Two fingers 100 pixels apart are each 50 from their middle, so the spread is 50.
    for (const Touch& held : touches)
        spread += glm::distance(held.position, screenPosition) / static_cast<float>(touches.size());
    return spread;
}

} // namespace Engine
