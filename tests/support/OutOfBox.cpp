#include "support/OutOfBox.h"

#include "support/TextInk.h"

#include "engine/core/Format.h"
#include "engine/core/Unicode.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/ScrollSnap.h"
#include "engine/ui/controls/ScrollView.h"

#include <algorithm>
#include <optional>

namespace Engine {

namespace {

/// Less than this is rounding: a box drawn on whole units may miss its content by a fraction.
constexpr float Slack = 1;
/// A group or a colour fainter than this is not seen.
constexpr float Unseen = 0.01f;

/// A node that a player sees, in part at least.
bool IsSeen(const Node& node)
{
    if (!node.IsActiveInHierarchy() || CanvasGroup::AlphaOf(node) < Unseen)
        return false;
    const Ref<RectTransform> rectangle = node.Get<RectTransform>();
    return rectangle && rectangle->ScreenBounds().Overlaps(Rect{0, 0, Screen::Width, Screen::Height});
}

/// Whether a node moves what it holds: what stands outside it is brought in by a drag, or runs through it.
bool Scrolls(const Node& node, const MovesOnPurpose& moves)
{
    return node.Get<ScrollView>() || node.Get<ScrollSnap>() || (moves && moves(node));
}

/// A box that a player sees drawn around what it holds: a panel with a fill or a border.
bool IsCard(const Node& node)
{
    const Ref<Panel> panel = node.Get<Panel>();
    return panel && panel->IsEnabled() && panel->Alpha() >= Unseen &&
           (panel->Fill().a >= Unseen || panel->BorderColor().a >= Unseen);
}

bool Holds(const Rect& box, const Rect& content)
{
    return content.x >= box.x - Slack && content.y >= box.y - Slack && content.Max().x <= box.Max().x + Slack &&
           content.Max().y <= box.Max().y + Slack;
}

/// What above a node bounds it, up to the first that scrolls: the clips, and the nearest card.
struct Bounds {
    std::vector<Ref<Node>> clips;
    Ref<Node> card;
};

Bounds BoundsAbove(const Node& node, const MovesOnPurpose& moves)
{
    Bounds bounds;
    for (Ref<Node> above = node.Parent(); above && !Scrolls(*above, moves); above = above->Parent()) {
        const Ref<RectTransform> rectangle = above->Get<RectTransform>();
        if (rectangle && rectangle->Clips())
            bounds.clips.push_back(above);
        if (!bounds.card && IsCard(*above))
            bounds.card = above;
    }
    return bounds;
}

Rect ClipInWorld(const Node& clip)
{
    RectTransform& rectangle = *clip.Get<RectTransform>();
    const Rect area = rectangle.ClipRect();
    const Vec3 low = clip.LocalToWorld(Vec3(area.Min(), 0));
    const Vec3 high = clip.LocalToWorld(Vec3(area.Max(), 0));
    return Rect::FromCorners(glm::min(Vec2(low), Vec2(high)), glm::max(Vec2(low), Vec2(high)));
}

/// Whether something stands over a corner of a box, past two edges that meet there, as a card's round cross or a
/// badge does on purpose: past one edge alone, or two that face each other, it has slipped off the box.
bool SitsOnACorner(const Rect& box, const Rect& shown)
{
    const bool left = shown.x < box.x - Slack;
    const bool right = shown.Max().x > box.Max().x + Slack;
    const bool below = shown.y < box.y - Slack;
    const bool above = shown.Max().y > box.Max().y + Slack;
    return left != right && below != above;
}

/// Where something stands against what bounds it: nothing when it is within, or wholly cut away and so unseen.
std::optional<std::string> Against(const Bounds& bounds, const Rect& shown, std::string_view what, bool mayOverhang)
{
    for (const Ref<Node>& clip : bounds.clips) {
        const Rect area = ClipInWorld(*clip);
        if (!area.Overlaps(shown))
            return std::nullopt;
        if (!Holds(area, shown))
            return Format("{0} is cut by the edge of {1}", what, clip->Name());
    }
    if (!bounds.card)
        return std::nullopt;
    const Rect card = bounds.card->Get<RectTransform>()->WorldBounds();
    if (Holds(card, shown) || (mayOverhang && SitsOnACorner(card, shown)))
        return std::nullopt;
    return Format("{0} runs out of {1}", what, bounds.card->Name());
}

/// A text of marks alone, as an arrow, a sparkle or an emoji, is a picture drawn with letters: it may reach beyond
/// what it decorates.
bool IsOrnament(const std::string& shown)
{
    for (std::size_t offset = 0; offset < shown.size();) {
        const UnicodeCategory category = CategoryOf(NextCodePoint(shown, offset));
        if (category <= UnicodeCategory::OtherLetter ||
            (category >= UnicodeCategory::DecimalNumber && category <= UnicodeCategory::OtherNumber))
            return false;
    }
    return true;
}

/// Whether a node's own offset takes it past its parent's edge from a place within, as a template sets a badge over a
/// card's edge or a balloon's arrow beside it.
bool PlacedOutOnPurpose(const Node& node)
{
    const Ref<RectTransform> rectangle = node.Get<RectTransform>();
    RectTransform* parent = rectangle->Parent();
    const Vec2 offset = rectangle->AnchoredPosition();
    if (!parent || !rectangle->IsAnchored() || offset == Vec2(0))
        return false;
    const Rect placed = rectangle->BoundsIn(*parent);
    const Rect unmoved{placed.x - offset.x, placed.y - offset.y, placed.width, placed.height};
    const Rect room = parent->LocalRect();
    return Holds(room, unmoved) && !Holds(room, placed);
}

/// A style that ends a text or shrinks it where its box ends says what becomes of the rest; one that lets it run on
/// leaves it out of its box, unless the lines that it shows fit there, as those do that a style ends after a few lines
/// with "…".
bool RunsOutOfItsRectangle(const Text& text)
{
    if (text.Style().overflow != TextOverflow::Visible || !text.Overflows())
        return false;
    const TextLayout& layout = text.Layout();
    const Vec2 box = text.GetNode().Get<RectTransform>()->ContentRect().Size();
    // The room above and below the glyphs may stick out, as the layout lets it.
    const float leading = layout.FontSize() * (TextLayout::Ascent + TextLayout::Descent - 1);
    return layout.Size().x > box.x + Slack || layout.Size().y - leading > box.y + Slack;
}

/// A text that may shrink keeps the lines that it breaks itself: the first of its own lines that its box breaks again,
/// though it would fit at the smallest size allowed, has run out of the box at the size that it kept.
std::optional<std::string> OwnLineBrokenAgain(const Text& text)
{
    const TextStyle& style = text.Style();
    const std::string shown = text.PlainText();
    if (style.minFontSize <= 0 || shown.find('\n') == std::string::npos)
        return std::nullopt;
    TextStyle smallest = style;
    smallest.fontSize = style.minFontSize;
    smallest.minFontSize = 0;
    smallest.richText = false;
    const float width = text.GetNode().Get<RectTransform>()->ContentRect().width;
    for (const TextLayout::Line& line : text.Layout().Lines()) {
        const std::size_t start = line.stops.front().offset;
        if (start == 0 || start > shown.size() || shown[start - 1] == '\n')
            continue;
        const std::size_t begin = shown.rfind('\n', start - 1);
        const std::size_t from = begin == std::string::npos ? 0 : begin + 1;
        const std::string own = shown.substr(from, shown.find('\n', start) - from);
        if (TextLayout::Measure(own, smallest).x <= width)
            return own;
    }
    return std::nullopt;
}

void LookAt(const Text& text, const MovesOnPurpose& moves, std::vector<std::string>& faults)
{
    const Node& node = text.GetNode();
    // A field's text is a window that is moved over it as the caret goes.
    if (!IsSeen(node) || text.Alpha() < Unseen || text.Scroll())
        return;
    std::optional<Rect> letters = LetterBounds(text);
    if (!letters)
        return;
    // Across, the lines stand within the text's own box unless it overflows, which is told first; a line broken after a
    // space reaches past the box by the space alone.
    const Rect own = node.Get<RectTransform>()->WorldBounds();
    const float left = std::max(letters->x, own.x);
    const float right = std::min(letters->Max().x, own.Max().x);
    letters->x = left;
    letters->width = std::max(right - left, 0.0f);
    const std::string what = Format("\"{0}\" ({1})", text.PlainText(), node.Name());
    if (RunsOutOfItsRectangle(text)) {
        faults.push_back(what + " runs out of its own box");
        return;
    }
    if (const std::optional<std::string> own = OwnLineBrokenAgain(text)) {
        faults.push_back(
            Format("{0} runs its line \"{1}\" out of its box, which breaks it, where it may shrink to keep it "
                   "whole",
                   what, *own));
        return;
    }
    Bounds bounds = BoundsAbove(node, moves);
    // A label drawn on a panel of its own, as a balloon or a badge, carries its box with it; one set over the edge of
    // what it labels is meant to stand there, and so is a picture of marks.
    if (IsCard(node) || PlacedOutOnPurpose(node) || IsOrnament(text.PlainText()))
        bounds.card = nullptr;
    if (std::optional<std::string> fault = Against(bounds, *letters, what, false))
        faults.push_back(*fault);
}

void LookAt(const Button& button, const MovesOnPurpose& moves, std::vector<std::string>& faults)
{
    const Node& node = button.GetNode();
    if (!IsSeen(node))
        return;
    const Rect area = node.Get<RectTransform>()->WorldBounds();
    if (std::optional<std::string> fault = Against(BoundsAbove(node, moves), area, "the button " + node.Name(), true))
        faults.push_back(*fault);
}

} // namespace

std::vector<std::string> FindOutOfBox(const std::vector<Ref<Text>>& texts, const std::vector<Ref<Button>>& buttons,
                                      const MovesOnPurpose& moves)
{
    std::vector<std::string> faults;
    for (const Ref<Text>& text : texts)
        LookAt(*text, moves, faults);
    for (const Ref<Button>& button : buttons)
        LookAt(*button, moves, faults);
    return faults;
}

std::vector<std::string> FindOutOfBox(const Node& root, const MovesOnPurpose& moves)
{
    return FindOutOfBox(root.GetAllInChildren<Text>(), root.GetAllInChildren<Button>(), moves);
}

} // namespace Engine
