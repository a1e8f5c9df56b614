/*
 * Gives the label the whole text at once, then raises its number of visible characters each frame
 * from the elapsed time. `Type` sets up the state that `Update` advances, and `Update` finishes
 * through `Skip`, the one place that emits `onCompleted`.
 */
#include "engine/ui/TypingEffect.h"

#include "engine/core/Time.h"
#include "engine/scene/Fields.h"
#include "engine/ui/Text.h"

namespace Engine {

REGISTER_IMPLICIT_COMPONENT(TypingEffect);

void TypingEffect::Type(std::string text, std::optional<float> secondsPerCharacter)
{
    Label().SetText(std::move(text));
    characterCount = Label().CharacterCount();
    isTyping = characterCount > 0;
    delay = secondsPerCharacter.value_or(printDelay);
    elapsed = 0;
    Label().SetVisibleCharacters(isTyping ? 0 : Text::AllCharacters);
}

void TypingEffect::Skip()
{
    // Clears the flag before the signal goes out, so a listener can call `Type` again and a
    // repeated `Skip` emits nothing.
    if (!std::exchange(isTyping, false))
        return;
    Label().SetVisibleCharacters(Text::AllCharacters);
    onCompleted.Emit();
}

void TypingEffect::Describe(Fields& fields)
{
    FIELDS(printDelay);
    OPTIONAL_FIELDS(typedLabel);
}

void TypingEffect::Update()
{
    if (!isTyping)
        return;
    elapsed += Time::Delta();
    // Ten characters at 0.04 seconds end at 0.4. A delay of 0 ends here too, before the division
    // below.
    if (elapsed >= delay * static_cast<float>(characterCount))
        Skip();
    else
        Label().SetVisibleCharacters(FloorToInt(elapsed / delay));
}

Text& TypingEffect::Label() const
{
    return typedLabel ? *typedLabel : *Get<Text>();
}

} // namespace Engine
