#pragma once

#include "app/Prelude.h"
#include "engine/scene/Component.h"

#include <string>

namespace Engine {
class Text;
}

namespace Verant::Pomlet {

/// Measures how large a text would be in its field, without changing what the field shows.
class TextSizeAccessor : public Component {
public:
    /// The preferred width and height of `message` in the field.
    Vec2 GetRectSize(const std::string& message);

    void Describe(Fields& fields) override;

private:
    Ref<Text> text;
};

} // namespace Verant::Pomlet
