/*
 * Replays a clip's stretch by moving the playhead back to the clip's start whenever the clip plays
 * to its end and plays are still owed.
 */
#include "app/core/timeline/LoopPlayableAsset.h"

#include "engine/animation/Timeline.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

namespace {

class LoopPlayableBehaviour final : public TimelineBehaviour {
public:
    LoopPlayableBehaviour(Timeline& director, double startTime, int loop)
        : director(director), startTime(startTime), loop(loop)
    {}

    void OnExit(ClipExit exit) override
    {
        // With loop at 3, the first two finishes jump back and the third goes on; an exit other
        // than Finished uses up no play.
        if (exit == ClipExit::Finished && (loop == 0 || count + 1 < loop)) {
            ++count;
            director.SetPlayhead(startTime);
        }
    }

private:
    Timeline& director;
    double startTime;
    int loop;
    int count = 0;
};

} // namespace

REGISTER_COMPONENT(LoopPlayableAsset);

std::unique_ptr<TimelineBehaviour> LoopPlayableAsset::CreateBehaviour(Timeline& director)
{
    return std::make_unique<LoopPlayableBehaviour>(director, Start(), loop);
}

void LoopPlayableAsset::Describe(Fields& fields)
{
    TimelineClip::Describe(fields);
    FIELDS(loop);
}

} // namespace Verant::Pomlet
