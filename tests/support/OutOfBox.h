#pragma once

#include "engine/core/Object.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {

class Button;
class Node;
class Text;

/// Whether a node runs what it holds through its rectangle by itself, as a ticker does.
using MovesOnPurpose = std::function<bool(const Node&)>;

/// What a player sees standing out of the box that holds it, one sentence each:
/// - the letters of a text past its own rectangle, where its style lets it run on rather than end or shrink;
/// - its letters cut by a clip above it, or past the card or panel that it is drawn on;
/// - a button past the card or panel that it stands on, but for one that sits on its corner, or cut by a clip.
/// A label on a panel of its own carries its box with it, and so do one that its template sets over an edge and a
/// picture drawn with marks alone. A scroll view, a carousel or what `moves` names moves what
/// it holds on purpose, so nothing is measured against it or what lies above it; what is hidden, faded out, cut off
/// wholly by a clip or off the screen is not looked at.
std::vector<std::string> FindOutOfBox(const std::vector<Ref<Text>>& texts, const std::vector<Ref<Button>>& buttons,
                                      const MovesOnPurpose& moves = {});
/// The same for everything under a node.
std::vector<std::string> FindOutOfBox(const Node& root, const MovesOnPurpose& moves = {});

} // namespace Engine
