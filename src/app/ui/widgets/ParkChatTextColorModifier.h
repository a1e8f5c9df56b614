#pragma once

#include "app/Prelude.h"
#include "engine/core/Color.h"
#include "engine/ui/MeshEffect.h"

#include <string_view>

namespace Engine {
class InputField;
}

namespace Verant::Pomlet::Park {

/// Tints what the chat input bar holds beyond its limit: the characters past the limit, or the whole text when a
/// number is asked for and the text is not one in range.
class ParkChatTextColorModifier final : public MeshEffect {
public:
    static constexpr int DefaultEffectStartCount = 20;

    /// The first UTF-16 unit to tint, counting blanks; none when nothing is tinted.
    static std::optional<int> TintStart(std::string_view text, int effectStartCount, int minNumber, int maxNumber);

    void Describe(Fields& fields) override;
    void SetMaxCount(int maxWordCount, int minNumber, int maxNumber);
    void SetInputField(Ref<InputField> field) { inputField = std::move(field); }
    void ModifyVertices(std::span<Vertex> vertices) override;
    /// Only the text, not the caret that shares its node.
    bool Modifies(const Graphic& graphic) const override;

private:
    Ref<InputField> inputField;
    Color tint = Color::FromRgb(0xFF3939);
    int effectStartCount = DefaultEffectStartCount;
    int minNumber = -1;
    int maxNumber = -1;
};

} // namespace Verant::Pomlet::Park
