#pragma once

#include "app/Prelude.h"
#include "engine/scene/Component.h"

#include <optional>

namespace Engine {
class Timeline;
}

namespace Verant::Pomlet {

/// Binds the tracks of the timeline on its node, and can freeze it for a still picture.
class TimelineService final : public Component {
public:
    /// Empty when its node has no timeline.
    Ref<Timeline> Director() const;
    /// The node of that name or path below its own; empty when there is none.
    Ref<Node> FindTransform(std::string_view path) const { return GetNode().Find(path); }

    /// Makes the first track of that name act on `node`. Throws when there is no timeline or no such track.
    void Bind(std::string_view trackName, const Ref<Node>& node);
    /// Shows the timeline at a share of its duration and keeps it there for good.
    void PlayPause(float normalizedTime);

private:
    void Update() override;
    Ref<Timeline> RequireDirector() const;

    std::optional<double> pauseTime;
};

} // namespace Verant::Pomlet
