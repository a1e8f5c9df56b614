/*
 * Turns a Clip element into curves and time-ordered events, and maps elapsed seconds to a moment
 * of the clip. The settings are read before the children, because event times, curve keys and
 * default easing depend on them. Errors from either step are caught in the constructor and thrown
 * again with the file and line.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/assets/AssetSource.h"
#include "engine/core/Parse.h"
#include "engine/core/Strings.h"
#include "engine/core/Xml.h"
#include "engine/scene/Fields.h"

#include <algorithm>

namespace Engine {

namespace {

/// The shortest loop, which bounds how many events one step can pass.
constexpr float MinLoopLength = 0.01f;

// Rejects misspelt attributes, which would otherwise be ignored silently. Set and Offset do not go
// through it, since their attribute names are properties to animate.
void RequireKnownAttributes(const XmlElement& element, std::initializer_list<std::string_view> known)
{
    for (const XmlAttribute& attribute : element.attributes) {
        if (std::ranges::find(known, attribute.name) == known.end())
            throw Error("<{0}> has no attribute \"{1}\".", element.name, attribute.name);
    }
}

Ease EaseOf(const XmlElement& element, Ease fallback)
{
    const std::string* name = element.Find("ease");
    return name ? static_cast<Ease>(Detail::ParseEnumField(*name, EnumTableOf<Ease>())) : fallback;
}

// Without a fragment the root itself is the clip; with one, the root is a container and the first
// direct child of that name is read. Null when no child matches.
Ref<AnimationClip> LoadClip(const AssetFile& file)
{
    const XmlElement root = ParseXml(file.ReadBytes(), file.path);
    if (file.fragment.empty())
        return Make<AnimationClip>(root, file.path);
    for (const XmlElement& element : root.children) {
        if (element.Get("name") == file.fragment)
            return Make<AnimationClip>(element, file.path);
    }
    return nullptr;
}

} // namespace

REGISTER_ASSET_LOADER(AnimationClip, ".anim", LoadClip);

int ClipEvent::Number() const
{
    return ParseInt(argument).value_or(0);
}

AnimationClip::AnimationClip(const XmlElement& element, std::string_view fileName)
{
    // Follows the child being read, so that the error names that child's line; until then it is
    // the line of the clip itself.
    int line = element.line;
    try {
        ReadSettings(element);
        for (const XmlElement& child : element.children) {
            line = child.line;
            ReadChild(child);
        }
    } catch (const Error& error) {
        throw AssetError("{0}:{1}: {2}", fileName, line, error.what());
    }
    // The animator finds its next event by binary search, which needs this order. The sort is
    // stable, so events at the same time are raised in the order of the file.
    std::ranges::stable_sort(events, {}, &ClipEvent::time);
}

const ClipEvent* AnimationClip::FindEvent(std::string_view eventName) const
{
    const auto found = std::ranges::find(events, eventName, &ClipEvent::name);
    return found == events.end() ? nullptr : &*found;
}

float AnimationClip::TimeAt(double elapsed) const
{
    // Rounding down also wraps negative times: with a length of 2, 5 seconds gives 1 and -0.5
    // gives 1.5. The length cannot be 0 here, since ReadSettings refuses such a loop.
    if (loop)
        return static_cast<float>(elapsed - std::floor(elapsed / length) * length);
    return std::clamp(static_cast<float>(elapsed), 0.0f, length);
}

void AnimationClip::ReadSettings(const XmlElement& element)
{
    if (element.name != "Clip")
        throw Error("Expected <Clip>, not <{0}>.", element.name);
    RequireKnownAttributes(element, {"name", "length", "loop", "ease"});
    SetName(element.Get("name"));
    length = ParseClipTime(element.Get("length", "0"), 0);
    ParseField(element.Get("loop", "false"), loop);
    ease = EaseOf(element, ease);
    if (loop && length < MinLoopLength)
        throw Error("A clip that loops needs a length.");
}

void AnimationClip::ReadChild(const XmlElement& element)
{
    if (element.name == "Set" || element.name == "Offset") {
        ReadCurves(element, element.name == "Offset");
        return;
    }
    if (element.name != "Event")
        throw Error("A clip holds <Set>, <Offset> and <Event>, not <{0}>.", element.name);

    RequireKnownAttributes(element, {"time", "name", "argument"});
    const ClipEvent event{ParseClipTime(element.Get("time"), length), element.Get("name"), element.Get("argument")};
    // An event exactly at the end is allowed.
    if (event.name.empty() || event.time > length)
        throw Error("An event needs a name and a time within the clip.");
    events.push_back(event);
}

void AnimationClip::ReadCurves(const XmlElement& element, bool isRelative)
{
    const std::vector<std::string> nodes = Split(element.Get("node"), ",");
    for (const auto& [property, keys] : element.attributes) {
        if (property == "node" || property == "ease")
            continue;
        // The keys are parsed once per property and the curve is copied to each listed node. An
        // ease on the element takes precedence over the clip's.
        const Curve curve = Curve::Parse(keys, length, EaseOf(element, ease));
        for (const std::string& node : nodes)
            curves.push_back({std::string(Trim(node)), property, curve, isRelative});
    }
}

} // namespace Engine
