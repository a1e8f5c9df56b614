#pragma once

#include "engine/scene/Node.h"

#include <optional>
#include <string>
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

Access AccessTo(const Node& node);
/// Has the scroll views above a node show it.
void ScrollTo(const Node& node);

} // namespace Engine::UiSearch
