/*
 * Repeats a stretch of a timeline by noting the playhead on entry and restoring it when the clip
 * finishes.
 */
#include "app/core/timeline/EndPlayableAsset.h"

#include "engine/animation/Timeline.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

namespace {

class EndPlayableBehaviour final : public TimelineBehaviour {
public:
    explicit EndPlayableBehaviour(Timeline& director) : director(director) {}

    void OnEnter() override { startTime = director.Playhead(); }

    void OnExit(ClipExit exit) override
    {
        // Only a clip that ran to its end loops. Any other exit, such as a jump elsewhere, must
        // not pull the playhead back.
        if (exit == ClipExit::Finished)
            director.SetPlayhead(startTime);
    }

private:
    Timeline& director;
    double startTime = 0;
};

} // namespace

REGISTER_COMPONENT(EndPlayableAsset);

std::unique_ptr<TimelineBehaviour> EndPlayableAsset::CreateBehaviour(Timeline& director)
{
    return std::make_unique<EndPlayableBehaviour>(director);
}

} // namespace Verant::Pomlet
