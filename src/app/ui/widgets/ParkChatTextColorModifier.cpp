#include "app/ui/widgets/ParkChatTextColorModifier.h"

#include "engine/core/Parse.h"
#include "engine/core/Unicode.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Node.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/InputField.h"

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(ParkChatTextColorModifier);

namespace {

constexpr std::size_t VerticesPerQuad = 6;

} // namespace

std::optional<int> ParkChatTextColorModifier::TintStart(std::string_view text, int effectStartCount, int minNumber,
                                                        int maxNumber)
{
    const int length = Utf16Length(text);
    const bool numberMode = maxNumber >= 1 || minNumber >= 0;
    if (numberMode) {
        const std::int64_t number = ParseInt(text).value_or(0);
        const bool inRange = (maxNumber <= 0 || number <= maxNumber) && (minNumber < 0 || number >= minNumber);
        if (!inRange)
            return length > 0 ? std::optional(0) : std::nullopt;
    }
    if (length - effectStartCount <= 0)
        return std::nullopt;
    return effectStartCount;
}

void ParkChatTextColorModifier::Describe(Fields& fields)
{
    MeshEffect::Describe(fields);
    OPTIONAL_FIELDS(inputField, tint);
}

void ParkChatTextColorModifier::SetMaxCount(int maxWordCount, int min, int max)
{
    effectStartCount = maxWordCount;
    minNumber = min;
    maxNumber = max;
    InvalidateMesh();
}

bool ParkChatTextColorModifier::Modifies(const Graphic& graphic) const
{
    return dynamic_cast<const Text*>(&graphic) != nullptr;
}

void ParkChatTextColorModifier::ModifyVertices(std::span<Vertex> vertices)
{
    if (!inputField)
        return;
    const std::string& text = inputField->GetText();
    const std::optional<int> start = TintStart(text, effectStartCount, minNumber, maxNumber);
    const Ref<Text> label = GetNode().Get<Text>();
    if (!start || !label)
        return;

    // The first grapheme that reaches past the start is tinted whole. Blanks count but draw no quad.
    const std::vector<std::size_t> boundaries = GraphemeBoundaries(text);
    int firstTinted = static_cast<int>(boundaries.size());
    for (std::size_t index = 0; index + 1 < boundaries.size(); ++index) {
        const int end = Utf16Length(std::string_view(text).substr(0, boundaries[index + 1]));
        if (end > *start) {
            firstTinted = static_cast<int>(index);
            break;
        }
    }

    // The faces are the last quads of the mesh, one for each glyph in the layout's order; a glyph that the field's
    // window cuts off has none, and the caret keeps the text's end, where the tint lies, in view.
    const Rgba8 tinted = Rgba8::From(tint);
    const auto glyphs = label->Layout().Glyphs();
    std::size_t quadEnd = vertices.size() - vertices.size() % VerticesPerQuad;
    for (auto glyph = glyphs.rbegin(); glyph != glyphs.rend() && quadEnd >= VerticesPerQuad; ++glyph) {
        if (glyph->character < firstTinted)
            break;
        for (std::size_t vertex = quadEnd - VerticesPerQuad; vertex < quadEnd; ++vertex)
            vertices[vertex].color = tinted;
        quadEnd -= VerticesPerQuad;
    }
}

} // namespace Verant::Pomlet::Park
