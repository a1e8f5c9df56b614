#pragma once

#include "app/Prelude.h"
#include "engine/animation/TimelineTrack.h"

namespace Verant::Pomlet {

enum class GotoTiming { Start, End };

/// A timeline clip that does nothing but give its start a name, that of its node. Jumps look for it on the track
/// "StateControl".
class LabelPlayableAsset final : public TimelineClip {};

/// A timeline clip that sends the playhead to a label when it begins or when it has played to its end.
class GotoPlayableAsset final : public TimelineClip {
public:
    std::unique_ptr<TimelineBehaviour> CreateBehaviour(Timeline& director) override;
    void Describe(Fields& fields) override;

private:
    std::string label;
    GotoTiming timing = GotoTiming::Start;
};

} // namespace Verant::Pomlet
