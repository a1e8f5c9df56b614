/*
 * Measures a message by putting it into the real text field for a moment, then restores the
 * field's own text and enabled state.
 */
#include "app/qr/main/TextSizeAccessor.h"

#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(TextSizeAccessor);

void TextSizeAccessor::Describe(Fields& fields)
{
    FIELDS(text);
}

Vec2 TextSizeAccessor::GetRectSize(const std::string& message)
{
    const bool wasEnabled = text->IsEnabled();
    const std::string shown = text->GetText();
    text->SetEnabled(true);
    text->SetText(message);
    const float width = text->PreferredWidth();
    // The height is measured at the width just found, so the width must come first.
    const Vec2 size(width, text->PreferredHeight(width));
    text->SetText(shown);
    text->SetEnabled(wasEnabled);
    return size;
}

} // namespace Verant::Pomlet
