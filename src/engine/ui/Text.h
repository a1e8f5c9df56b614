#pragma once

#include "engine/text/TextStyle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/layout/LayoutContent.h"

#include <limits>
#include <memory>
#include <optional>
#include <string>

namespace Engine {

class TextLayout;

/// A label: `<Text text="ごはん" fontSize="32" bold="true" align="center"/>`. A text that a template gives is
/// translated, and again when the language changes; one that code sets is shown as it is.
class Text : public Graphic, public LayoutContent {
public:
    static constexpr int AllCharacters = std::numeric_limits<int>::max();

    Text();
    ~Text() override;

    /// What it shows, with its tags.
    const std::string& GetText() const;
    /// What it shows, without its tags.
    std::string PlainText() const;
    void SetText(std::string value);
    /// Shows the translation of a text, as if a template had given it.
    void SetSourceText(std::string value);
    /// What was given, before any translation.
    const std::string& RawText() const { return text; }
    /// Whether the text given is shown in the player's language.
    bool IsTranslated() const { return translate; }

    const TextStyle& Style() const { return style; }
    void SetStyle(const TextStyle& value);
    float FontSize() const { return style.fontSize; }
    void SetFontSize(float size);
    void SetBold(bool bold);
    /// Turn it off for a text that a player wrote, or put that through `EscapeRichText`.
    void SetRichText(bool richText);
    void SetWrap(bool wrap);
    void SetAlign(TextAlign align);
    void SetOverflow(TextOverflow overflow);
    void SetCharacterSpacing(float spacing);
    /// An outline can be about an eighth of the font size wide.
    void SetOutline(float width, const Color& value);

    /// The number of graphemes, without the tags.
    int CharacterCount() const;
    /// Draws only so many from the start, leaving the lines as they are.
    void SetVisibleCharacters(int count);

    /// The text as it is set into its rectangle, up to date.
    const TextLayout& Layout() const;
    int LineCount() const;
    /// Whether the text is too large for its rectangle, even after shrinking.
    bool Overflows() const;
    /// Converts between the layout's positions and the node's space.
    Vec2 LayoutToLocal(Vec2 point) const;
    Vec2 LocalToLayout(Vec2 point) const;

    /// With a value, the rectangle is a window that has been moved so far right and down over the text.
    const std::optional<Vec2>& Scroll() const { return scroll; }
    void SetScroll(std::optional<Vec2> value);

    float PreferredWidth() override;
    float PreferredHeight(float width) override;

    void Describe(Fields& fields) override;
    void OnFieldsChanged() override;

protected:
    /// The text or its style has changed.
    virtual void OnTextChanged() { InvalidateSize(); }

    void BuildMesh(UiMesh& mesh) override;
    void OnEnable() override;

private:
    struct Cache;

    void Change(std::string value, bool isSource);
    template<typename Value>
    void Restyle(Value TextStyle::* member, Value value);
    void Forget();
    Cache& FreshCache() const;

    std::string text;
    bool translate = true;
    TextStyle style{.align = TextAlign::Left};
    float outline = 0;
    Color outlineColor = Color::White();
    float textShadow = 0;
    Color textShadowColor = Color::Black().WithAlpha(0.3f);

    int visibleCharacters = AllCharacters;
    std::optional<Vec2> scroll;
    std::unique_ptr<Cache> cache;
    ScopedSubscription languageChanges;
};

} // namespace Engine
