/*
 * Fills the insets from four numbers in the order top, right, bottom, left.
 */
#include "engine/ui/layout/Insets.h"

#include "engine/scene/Fields.h"

namespace Engine {

void ParseField(std::string_view text, Insets& value)
{
    Vec4 numbers{};
    ParseField(text, numbers);
    value = {numbers[0], numbers[1], numbers[2], numbers[3]};
}

} // namespace Engine
