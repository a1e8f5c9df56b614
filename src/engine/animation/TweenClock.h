#pragma once

#include "engine/core/Ref.h"

#include <vector>

namespace Engine {

class TweenTrack;

/// Advances all playing tweens once a frame. There is one, reached through `Global`.
class TweenClock final : public Object {
public:
    TweenClock();

    void Add(Ref<TweenTrack> track) { tracks.push_back(std::move(track)); }
    /// The outermost unfinished tracks that concern `target`.
    std::vector<Ref<TweenTrack>> TracksOf(const Object* target) const;
    void Shutdown();

private:
    void Advance();

    std::vector<Ref<TweenTrack>> tracks;
};

/// What tweens of `owner` are filed under: a rectangle stands for its node, anything else for itself.
const Object* TweenTargetOf(Owner owner);

} // namespace Engine
