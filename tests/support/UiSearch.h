#pragma once

#include "engine/scene/Node.h"
#include "engine/ui/input/HitTest.h"

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

/// How `UiTest` looks at the screen.
namespace Engine::UiSearch {

/// The shown nodes that a target names, in the order of the hierarchy.
std::vector<Ref<Node>> ShownNodes(std::string_view target);
/// Why none is shown.
std::string ExplainAbsence(std::string_view target);

struct ShownText {
    Ref<Node> node;
    std::string text;
};

/// The texts that are shown and not empty, on and below a node or everywhere.
std::vector<ShownText> ShownTexts(const Node& root);
std::vector<ShownText> ShownTexts();

/// Where a touch reaches a node, or else why none does.
struct Access {
    std::optional<Vec2> point;
    std::string obstacle;
};

/// What touches reach on the screen as it is now, for many questions within one frame. Anything that moves the
/// interface, such as scrolling, makes it stale.
class Touches {
public:
    Ref<Node> HitAt(Vec2 screen) { return map.At(screen); }
    /// The node whose handlers a press there reaches.
    Ref<Node> ControlAt(Vec2 screen);

private:
    TouchMap map;
    std::unordered_map<const Node*, Ref<Node>> controls;
};

Access AccessTo(const Node& node, Touches& touches);
Access AccessTo(const Node& node);
/// Has the scroll views above a node show it; says whether any moved.
bool ScrollTo(const Node& node);

} // namespace Engine::UiSearch
