#pragma once

#include "app/Prelude.h"
#include "engine/animation/TimelineTrack.h"

namespace Verant::Pomlet {

/// A timeline's closing stretch, which plays again and again until something else moves the playhead.
class EndPlayableAsset final : public TimelineClip {
public:
    std::unique_ptr<TimelineBehaviour> CreateBehaviour(Timeline& director) override;
};

} // namespace Verant::Pomlet
