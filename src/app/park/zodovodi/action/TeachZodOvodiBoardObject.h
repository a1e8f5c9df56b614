#pragma once

#include "app/park/zodovodi/effect/ZodOvodiActionAnimatorEffectComponent.h"

#include <string>

namespace Engine {
class Text;
}

namespace Verant::Pomlet::Park {

/// The board of the teach trick: a sign with the caster's words on it, which stands at a place of the room and sorts
/// among the room's objects by its depth.
class TeachZodOvodiBoardObject final : public ZodOvodiActionAnimatorEffectComponent {
public:
    /// Writes the words, as typed, and stands the board at the world position.
    void Setup(const std::string& text, Vec3 position);
    std::string LabelText() const;

    void Describe(Fields& fields) override;

private:
    Ref<Text> label;
};

} // namespace Verant::Pomlet::Park
