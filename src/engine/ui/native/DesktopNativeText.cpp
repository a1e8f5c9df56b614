/*
 * Shows text records that arrive as JSON batches as clipped labels on a canvas, and measures or
 * paints single records without a view. Update applies removals, places and texts in that order
 * and then lays out every view. Ids link the live nodes in `views` to their places, whose parent
 * ids lead through `containers`. Init has to run before the first view is made, because ViewOf
 * hangs new frames from its canvas. While a view has a keyboard, the caret follows that instead of
 * the label showing the markup.
 */
#include "engine/ui/native/DesktopNativeText.h"

#include "engine/core/Global.h"
#include "engine/render/Bitmap.h"
#include "engine/scene/Scenes.h"
#include "engine/text/BitmapPainter.h"
#include "engine/text/Keyboard.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/TextCaret.h"
#include "engine/ui/native/NativeTextRecord.h"

#include <nlohmann/json.hpp>

namespace Engine {

namespace {

constexpr int ViewSortingOrder = 10000;
/// The "type" of a layout or remove record that is about a text.
constexpr int TextType = 0;

// A batch is a JSON array of strings, each of which is a JSON document itself, so callers parse
// every entry again. Malformed text throws.
std::vector<std::string> RecordsOf(const std::string& batch)
{
    return nlohmann::json::parse(batch);
}

/// Hangs a rectangle from its parent's top left corner; the area counts downwards.
void Hang(RectTransform& rectangle, const Rect& area)
{
    // Anchors and pivot sit in the same corner, so the position is the plain offset from it. Its y
    // is negated because the interface counts upwards: an area at (10, 20) goes to (10, -20).
    rectangle.SetAnchors({0, 1}, {0, 1});
    rectangle.SetPivot({0, 1});
    rectangle.SetSize(area.Size());
    rectangle.SetAnchoredPosition({area.x, -area.y});
}

} // namespace

NativeTextPlugin& NativeTextPlugin::Desktop()
{
    return Global<DesktopNativeText>();
}

void DesktopNativeText::Init()
{
    canvas = Canvas::Create("NativeText", ViewSortingOrder);
    Scenes::KeepAcrossLoads(canvas->GetNode());
}

void DesktopNativeText::DestroyViews()
{
    if (canvas)
        canvas->GetNode().Destroy();
    // The frames hang from the canvas node, so only the entries are left to drop.
    views.clear();
    viewPlaces.clear();
    containers.clear();
}

void DesktopNativeText::Update(const std::string& removeBatch, const std::string& layoutBatch,
                               const std::string& textBatch)
{
    // Removals come first, so that an id that is removed and sent again in one update starts with
    // a new view.
    for (const std::string& text : RecordsOf(removeBatch)) {
        const auto record = nlohmann::json::parse(text);
        Remove(record.at("id"), record.at("type") == TextType);
    }
    for (const std::string& text : RecordsOf(layoutBatch)) {
        const auto record = nlohmann::json::parse(text);
        auto& places = record.at("type") == TextType ? viewPlaces : containers;
        places[record.at("id")] = {{record.at("x"), record.at("y"), record.at("w"), record.at("h")},
                                   record.at("parentId")};
    }
    for (const std::string& text : RecordsOf(textBatch))
        Restyle(NativeTextRecord::Parse(text));
    // Every view is arranged, not just those in the batches, because a container that moved also
    // changes the clipping of views without a new record. A view without a place gets an empty
    // one.
    for (const auto& [id, view] : views)
        Arrange(view, viewPlaces[id]);
}

float DesktopNativeText::GetDisplayWidth(const std::string& textRecord)
{
    const auto record = NativeTextRecord::Parse(textRecord);
    // Rounding up keeps a box of whole pixels from being narrower than its text.
    return std::ceil(TextLayout::Measure(record.markup, record.style).x);
}

float DesktopNativeText::GetDisplayHeight(const std::string& textRecord, float width, float)
{
    const auto record = NativeTextRecord::Parse(textRecord);
    // Text that wraps has no definite height without a width; -1 reports that.
    if (record.style.wrap && width <= 0)
        return -1;
    return std::ceil(TextLayout::Measure(record.markup, record.style, width).y);
}

int DesktopNativeText::GetLineCount(const std::string& textRecord, float width)
{
    const auto record = NativeTextRecord::Parse(textRecord);
    if (record.style.wrap && width <= 0)
        return -1;
    // Lines that do not wrap must not depend on the width, so they get an unbounded box.
    const float box = record.style.wrap ? width : TextLayout::Unbounded;
    return static_cast<int>(TextLayout(record.markup, record.style, Vec2(box, TextLayout::Unbounded)).Lines().size());
}

std::optional<std::string> DesktopNativeText::CreateViewImage(const std::string& textRecord, float width, float height,
                                                              int quality)
{
    // Fractions round up, and each side is cut to the largest that a bitmap may have. The text is
    // laid out in the size that results.
    const Vec2Int size = glm::min(Vec2Int(CeilToInt(width), CeilToInt(height)), Bitmap::MaxSide);
    if (size.x <= 0 || size.y <= 0)
        return std::nullopt;
    const auto record = NativeTextRecord::Parse(textRecord);
    Bitmap image(size.x, size.y, Rgba8::From(record.background));
    BitmapPainter(image).PaintText(TextLayout(record.markup, record.style, size), record.color);
    return quality == Lossless ? image.EncodePng() : image.EncodeJpeg(quality);
}

void DesktopNativeText::ShowKeyboardIn(int viewId, const Ref<Keyboard>& keyboard)
{
    // A keyboard may arrive before the text of its view, which is then created here. Taking one
    // away from an unknown view does nothing.
    if (!canvas || (!keyboard && !views.contains(viewId)))
        return;
    View& view = ViewOf(viewId);
    view.keyboard = keyboard;
    view.presses.Dispose();
    ShowContent(view);
    // The reference to the view stays valid because a map does not move its entries, and the
    // subscription is held by the view itself.
    if (keyboard)
        view.presses =
            Input::OnPointer().Connect(this, [&view](const PointerInput& pointer) { MoveCaret(view, pointer); });
}

void DesktopNativeText::Remove(int id, bool isText)
{
    (isText ? viewPlaces : containers).erase(id);
    // Texts and containers have separate ids: removing container 7 leaves text 7 alone.
    if (const auto view = views.find(id); isText && view != views.end()) {
        view->second.frame->GetNode().Destroy();
        views.erase(view);
    }
}

DesktopNativeText::View& DesktopNativeText::ViewOf(int id)
{
    // The lookup adds an entry for a new id, and a missing frame shows that its nodes have yet to
    // be made.
    View& view = views[id];
    if (!view.frame) {
        view.frame = RectTransform::Create("frame", canvas->GetNode());
        view.frame->SetClips(true);
        view.label = Node::Create("view", view.frame->GetNode())->Add<Text>();
    }
    return view;
}

void DesktopNativeText::Restyle(const NativeTextRecord& record)
{
    View& view = ViewOf(record.id);
    // The markup is kept even while a keyboard hides it, so that ShowContent can bring it back
    // later.
    view.markup = record.markup;
    view.frame->SetActive(record.active);
    view.label->SetStyle(record.style);
    view.label->SetColor(record.color);
    ShowContent(view);
}

void DesktopNativeText::Arrange(const View& view, const Place& place) const
{
    Rect window = Screen::SafeArea();
    int parentId = place.parentId;
    // Counting the steps ends the walk even if containers name each other.
    for (std::size_t step = 0; step < containers.size() && containers.contains(parentId); ++step) {
        // Areas of containers are in screen pixels rather than relative to their parents, so they
        // can be intersected directly. The walk ends at the first id that is not a container.
        window = window.Intersection(containers.at(parentId).area);
        parentId = containers.at(parentId).parentId;
    }
    Hang(*view.frame, window);
    // The label hangs in the clipped frame, so the frame's offset comes off: a text at 50 in a
    // window from 20 goes to 30.
    Hang(view.label->Rectangle(),
         {place.area.x - window.x, place.area.y - window.y, place.area.width, place.area.height});
}

void DesktopNativeText::ShowContent(const View& view)
{
    // Tags count only in the markup of a record; what is typed is shown as it is.
    view.label->SetRichText(!view.keyboard);
    if (view.keyboard)
        return TextCaret::Of(*view.label)->Follow(view.keyboard);

    if (const auto caret = view.label->Get<TextCaret>())
        caret->Stop();
    view.label->SetText(view.markup);
    view.label->SetScroll(view.label->Style().wrap ? std::nullopt : std::optional(Vec2(0)));
}

void DesktopNativeText::MoveCaret(const View& view, const PointerInput& pointer)
{
    // The label can reach beyond its frame, so a press must hit both, or a clipped part would take
    // it.
    if (pointer.phase == PointerPhase::Down && view.frame->ContainsScreenPoint(pointer.position) &&
        view.label->Rectangle().ContainsScreenPoint(pointer.position))
        TextCaret::Of(*view.label)->PlaceAt(pointer.position);
}

} // namespace Engine
