/*
 * Mirrors a keyboard's text into a label and draws the caret, the selection and the underline of
 * composed text over it. `Follow` ties the two together; after that each late update writes the
 * text, lifts the label's line limits and scrolls to the caret, in that order, because the caret's
 * box is read from the resulting layout. Offsets in the keyboard's text and in the label differ
 * when the text is masked, so they pass through `ToLabel` and `FromLabel` on the way. `Stop` gives
 * the label its limits back.
 */
#include "engine/ui/controls/TextCaret.h"

#include "engine/core/Time.h"
#include "engine/core/Unicode.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Fields.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/InputRules.h"

namespace Engine {

REGISTER_COMPONENT(TextCaret);

namespace {

constexpr float CaretWidth = 3;
constexpr float UnderlineWidth = 2;
constexpr double BlinkSeconds = 1.1;
constexpr Color SelectionColor = Color::FromBytes(90, 160, 255, 90);

} // namespace

Ref<TextCaret> TextCaret::Of(const Text& label)
{
    return label.GetNode().GetOrAdd<TextCaret>();
}

TextCaret::TextCaret()
{
    // The caret is a graphic on the label's node and must not make that node take touches.
    SetRaycastTarget(false);
}

void TextCaret::Follow(Ref<Keyboard> followed, std::string mask)
{
    label = Get<Text>();
    keyboard = std::move(followed);
    // Moving a line up or down needs the label's layout, so the keyboard asks here for the offset.
    keyboard->findNeighbourLine = {this, &TextCaret::NeighbourLine};
    maskCharacter = std::move(mask);
    blinkStart = Time::Real();
    // Shows the typing at once, without waiting for the next late update.
    LateUpdate();
}

void TextCaret::Stop()
{
    keyboard = nullptr;
    if (!label)
        return;
    label->SetScroll(Vec2(0));
    // Emptied as it is read, so a second `Stop` does not put old limits over a style set since.
    // Only the two limits are written back, and other changes to the style stay.
    if (const auto limits = std::exchange(ownLimits, std::nullopt)) {
        TextStyle style = label->Style();
        style.maxLines = limits->maxLines;
        style.overflow = limits->overflow;
        label->SetStyle(style);
    }
}

void TextCaret::PlaceAt(Vec2 screen)
{
    // While text is being composed the label holds it too, but the keyboard's own text does not,
    // so an offset found in the label would not fit the keyboard's text.
    if (keyboard && keyboard->Composition().text.empty())
        keyboard->Select(OffsetAt(screen), OffsetAt(screen));
}

void TextCaret::ExtendTo(Vec2 screen)
{
    if (keyboard && keyboard->Composition().text.empty())
        keyboard->Select(keyboard->Anchor(), OffsetAt(screen));
}

void TextCaret::Draw(DrawList& list, Rgba8 tint)
{
    if (!keyboard)
        return;
    const auto fill = [&](const Rect& box, const Color& color) {
        if (const Rect shown = ToLocal(box).Intersection(Rectangle().LocalRect()); !shown.IsEmpty())
            list.AddQuad({.tint = tint * Rgba8::From(color)}, shown);
    };
    const TextLayout& layout = label->Layout();
    const std::size_t caret = ToLabel(keyboard->Caret());
    const std::size_t anchor = ToLabel(keyboard->Anchor());

    if (const std::string& composed = keyboard->Composition().text; !composed.empty()) {
        // `ShowTyping` inserts the composed text at the caret, so its boxes begin at that offset.
        for (const Rect& box : layout.BoxesOf(caret, caret + Shown(composed).size()))
            fill({box.x, box.Max().y - UnderlineWidth, box.width, UnderlineWidth}, label->GetColor());
    } else {
        for (const Rect& box : layout.BoxesOf(std::min(anchor, caret), std::max(anchor, caret)))
            fill(box, SelectionColor);
    }
    // The caret shows for the first half of each period, 0.55 s of 1.1 s. `RevealCaret` starts the
    // period anew when the caret moves, so it is visible while it travels.
    if (std::fmod(Time::Real() - blinkStart, BlinkSeconds) < BlinkSeconds / 2)
        fill(CaretBox(), label->GetColor());
}

void TextCaret::LateUpdate()
{
    if (!keyboard)
        return;
    ShowTyping();
    ShowAllLines();
    RevealCaret();
}

void TextCaret::ShowTyping()
{
    std::string text = keyboard->GetText();
    label->SetText(Shown(text.insert(keyboard->Caret(), keyboard->Composition().text)));
}

void TextCaret::ShowAllLines()
{
    TextStyle style = label->Style();
    // After the first pass the style is already unlimited, and returning here keeps the saved
    // limits from being overwritten with unlimited ones.
    if (style.maxLines == 0 && style.overflow == TextOverflow::Visible)
        return;
    ownLimits = Limits{.maxLines = style.maxLines, .overflow = style.overflow};
    style.maxLines = 0;
    style.overflow = TextOverflow::Visible;
    label->SetStyle(style);
}

void TextCaret::RevealCaret()
{
    const Rect caret = CaretBox();
    if (std::exchange(lastCaretBox, caret) != caret)
        blinkStart = Time::Real();

    // The window moves as little as it must, and never further than the text reaches.
    const Vec2 window = Rectangle().ContentRect().Size();
    const TextLayout& layout = label->Layout();
    const Vec2 textEnd(std::ranges::max(layout.Lines(), {}, &TextLayout::Line::right).right + CaretWidth,
                       layout.Lines().back().bottom);
    // First the old scroll is pulled back to what the text still reaches, as after a deletion.
    // Then it moves just enough for the caret: with a window 100 wide, no scroll and a caret from
    // 150 to 153, it becomes 53. The caret's near edge is applied last and wins if the window is
    // smaller than the caret.
    Vec2 scroll = glm::min(label->Scroll().value_or(Vec2(0)), glm::max(textEnd - window, Vec2(0)));
    scroll = glm::min(glm::max(scroll, caret.Max() - window), caret.Min());
    // Wrapped text scrolls only up and down, unwrapped text only sideways.
    scroll[label->Style().wrap ? AxisX : AxisY] = 0;
    label->SetScroll(scroll);

    const Rect local = ToLocal(caret);
    keyboard->SetCaretArea(
        Rect::FromCorners(Rectangle().LocalToScreen(local.Min()), Rectangle().LocalToScreen(local.Max())));
}

std::string TextCaret::Shown(std::string_view text) const
{
    return keyboard->Options().secure ? MaskText(text, maskCharacter) : std::string(text);
}

std::size_t TextCaret::ToLabel(std::size_t offset) const
{
    // The part before the offset is masked and measured, since a character and its mask may differ
    // in bytes.
    return Shown(std::string_view(keyboard->GetText()).substr(0, offset)).size();
}

std::size_t TextCaret::FromLabel(std::size_t offset) const
{
    if (!keyboard->Options().secure || maskCharacter.empty())
        return offset;
    // Each copy of the mask counts as one UTF-16 unit. With a mask of 3 bytes, label offset 6 is
    // unit 2, which is then turned into a byte offset.
    return Utf16IndexToOffset(keyboard->GetText(), static_cast<int>(offset / maskCharacter.size()));
}

std::size_t TextCaret::OffsetAt(Vec2 screen) const
{
    return FromLabel(label->Layout().OffsetAt(label->LocalToLayout(Rectangle().ScreenToLocal(screen))));
}

std::size_t TextCaret::NeighbourLine(int direction)
{
    // The label may still show the typing of the last late update when the keyboard asks.
    ShowTyping();
    const Rect caret = CaretBox();
    return FromLabel(label->Layout().OffsetAt(caret.Center() + Vec2(0, static_cast<float>(direction) * caret.height)));
}

Rect TextCaret::CaretBox() const
{
    const auto& [composed, composedCaret] = keyboard->Composition();
    // The caret within the composed text counts code points, while offsets count UTF-8 bytes. With
    // "éa" and a caret of 1, the part before it is 2 bytes long.
    const std::string beforeCaret = ToUtf8(ToUtf32(composed).substr(0, static_cast<std::size_t>(composedCaret)));
    const std::size_t offset = ToLabel(keyboard->Caret()) + Shown(beforeCaret).size();
    const TextLayout& layout = label->Layout();
    const TextLayout::Line& line = layout.LineAt(offset);
    return {layout.CaretX(offset), line.top, CaretWidth, line.bottom - line.top};
}

Rect TextCaret::ToLocal(const Rect& box) const
{
    const Vec2 topLeft = label->LayoutToLocal(box.Min());
    // The layout's y grows downwards and the local one upwards, so the lower edge is the top less
    // the height.
    return {topLeft.x, topLeft.y - box.height, box.width, box.height};
}

} // namespace Engine
