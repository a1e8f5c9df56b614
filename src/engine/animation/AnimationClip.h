#pragma once

#include "engine/animation/Curve.h"
#include "engine/assets/Asset.h"

#include <string>
#include <vector>

namespace Engine {

struct XmlElement;

/// A named moment of a clip.
struct ClipEvent {
    float time = 0;
    std::string name;
    std::string argument;

    /// The argument as a whole number; 0 when it is not one.
    int Number() const;
};

/// Implemented by components that want the events of the animator on their node.
class ClipEventReceiver {
public:
    virtual void OnClipEvent(const ClipEvent& event) = 0;

protected:
    ~ClipEventReceiver() = default;
};

/// How one property of one node changes during a clip.
struct ClipCurve {
    /// A path or a name below the animated node; empty for that node itself.
    std::string node;
    std::string property;
    Curve curve;
    /// Whether the values modify the rest pose, where others replace it.
    bool isRelative = false;
};

/// Curves and events over a span of time, read from an ".anim" file. docs/engine/animation.md tells the format.
class AnimationClip final : public Asset {
public:
    /// Reads a `Clip` element. Throws an `AssetError` that names the file and the line.
    AnimationClip(const XmlElement& element, std::string_view fileName);

    /// In seconds. A clip of length 0 is a still pose.
    float Length() const { return length; }
    bool IsLooping() const { return loop; }
    const std::vector<ClipCurve>& Curves() const { return curves; }
    /// In order of time.
    const std::vector<ClipEvent>& Events() const { return events; }
    /// The first event with this name, or null.
    const ClipEvent* FindEvent(std::string_view eventName) const;

    /// The moment of the clip that shows `elapsed` seconds after its start: wrapped if it loops, else held at the end.
    float TimeAt(double elapsed) const;

private:
    void ReadSettings(const XmlElement& element);
    void ReadChild(const XmlElement& element);
    void ReadCurves(const XmlElement& element, bool isRelative);

    float length = 0;
    bool loop = false;
    Ease ease = Ease::InOutSine;
    std::vector<ClipCurve> curves;
    std::vector<ClipEvent> events;
};

} // namespace Engine
