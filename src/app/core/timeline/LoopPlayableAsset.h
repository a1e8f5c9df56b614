#pragma once

#include "app/Prelude.h"
#include "engine/animation/TimelineTrack.h"

namespace Verant::Pomlet {

/// A timeline clip whose stretch is played several times before the timeline goes on.
class LoopPlayableAsset final : public TimelineClip {
public:
    std::unique_ptr<TimelineBehaviour> CreateBehaviour(Timeline& director) override;
    void Describe(Fields& fields) override;

private:
    /// The number of plays in all; 0 is endless.
    int loop = 0;
};

} // namespace Verant::Pomlet
