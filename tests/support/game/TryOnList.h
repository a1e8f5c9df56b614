#pragma once

#include "app/Prelude.h"

#include <string>

namespace Engine {
class Node;
class UiTest;
} // namespace Engine

namespace Verant::Pomlet {

/// The button of a good's cell in a shop's try-on list, once its row is in view.
Ref<Node> TryOnCell(Engine::UiTest& test, const std::string& itemId);

} // namespace Verant::Pomlet
