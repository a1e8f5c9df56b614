/*
 * Moves a timeline's playhead to a named label when a goto clip is entered or finishes.
 * CreateBehaviour gives the label and timing to a behaviour, whose Jump looks for the clip of that
 * name on the label track. Without the track or a matching clip, the timeline plays on.
 */
#include "app/core/timeline/GotoPlayableAsset.h"

#include "engine/animation/Timeline.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

namespace {

constexpr std::string_view LabelTrackName = "StateControl";

class GotoPlayableBehaviour final : public TimelineBehaviour {
public:
    GotoPlayableBehaviour(Timeline& director, std::string label, GotoTiming timing)
        : director(director), label(std::move(label)), timing(timing)
    {}

    void OnEnter() override
    {
        if (timing == GotoTiming::Start)
            Jump();
    }

    void OnExit(ClipExit exit) override
    {
        // An exit for any other reason must not jump, or it would override whatever moved the
        // playhead.
        if (timing == GotoTiming::End && exit == ClipExit::Finished)
            Jump();
    }

private:
    void Jump()
    {
        const Ref<TimelineTrack> track = director.FindTrack(LabelTrackName);
        if (!track)
            return;
        // Clips of every type under the track count, and the first with the name wins, so labels
        // should be unique.
        for (const Ref<TimelineClip>& clip : track->GetNode().GetAllInChildren<TimelineClip>()) {
            if (clip->Name() == label) {
                director.SetPlayhead(clip->Start());
                return;
            }
        }
    }

    Timeline& director;
    std::string label;
    GotoTiming timing;
};

} // namespace

REGISTER_COMPONENT(LabelPlayableAsset);
REGISTER_COMPONENT(GotoPlayableAsset);

std::unique_ptr<TimelineBehaviour> GotoPlayableAsset::CreateBehaviour(Timeline& director)
{
    return std::make_unique<GotoPlayableBehaviour>(director, label, timing);
}

void GotoPlayableAsset::Describe(Fields& fields)
{
    // Without the base call the clip would lose the fields that TimelineClip itself describes.
    TimelineClip::Describe(fields);
    FIELDS(label, timing);
}

} // namespace Verant::Pomlet
