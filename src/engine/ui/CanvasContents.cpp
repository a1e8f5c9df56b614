#include "engine/ui/CanvasContents.h"

#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InFront.h"
#include "engine/ui/controls/Selectable.h"

#include <glm/gtc/matrix_transform.hpp>

#include <ranges>

namespace Engine {

namespace {

/// Scales the world about the middle of a rectangle.
Matrix ScalingAbout(RectTransform& rectangle, double scale)
{
    const Vec3Precise center = rectangle.GetNode().LocalToWorld(Vec3(rectangle.LocalRect().Center(), 0));
    return glm::translate(glm::scale(glm::translate(Matrix(1), center), {scale, scale, 1}), -center);
}

/// How many entries ahead the walk asks for each step of what an entry reads.
constexpr std::size_t PrefetchDistance = 3;
/// A node with this many graphics below it, its own among them, has what it draws kept.
constexpr std::size_t LeastKeptGraphics = 4;

} // namespace

void CanvasContents::Prefetch(std::size_t index) const
{
    constexpr std::size_t Line = 64;
    const auto ahead = [](const void* object, std::size_t size) {
        const auto* const bytes = static_cast<const char*>(object);
        for (std::size_t offset = 0; offset < size; offset += Line)
            __builtin_prefetch(bytes + offset);
    };
    const auto graphicsOf = [&](const Entry& entry) {
        return std::span(graphics).subspan(entry.firstGraphic, entry.graphicCount);
    };
    // Each step reads what the one before asked for, some entries earlier.
    if (index + 3 * PrefetchDistance < entries.size()) {
        const Entry& entry = entries[index + 3 * PrefetchDistance];
        ahead(entry.node, sizeof(Node));
        ahead(entry.rectangle, sizeof(RectTransform));
        for (const Graphic* graphic : graphicsOf(entry))
            ahead(graphic, sizeof(Graphic));
    }
    if (index + 2 * PrefetchDistance < entries.size()) {
        for (const Graphic* graphic : graphicsOf(entries[index + 2 * PrefetchDistance]))
            graphic->mesh.PrefetchKept();
    }
    if (index + PrefetchDistance < entries.size()) {
        for (const Graphic* graphic : graphicsOf(entries[index + PrefetchDistance]))
            graphic->mesh.PrefetchKeptContents();
    }
}

void CanvasContents::Draw(const Canvas& canvas, DrawList& list)
{
    canvas.Rectangle().UpdateLayout();
    // Only what changes below the canvas changes what it draws.
    const std::uint64_t version = canvas.GetNode().HierarchyVersionBelow();
    if (std::exchange(gatheredVersion, version) != version) {
        entries.clear();
        graphics.clear();
        Gather(canvas.GetNode());
        // A node that is gone takes what was kept of it along; one that stays keeps it.
        for (auto kept = stretches.begin(); kept != stretches.end();)
            kept = std::exchange(kept->second.isGathered, false) ? std::next(kept) : stretches.erase(kept);
    }
    list.SetTransform(canvas.Root().GetNode().WorldMatrix());
    list.MarkCanvasSpace();

    int clipCount = 0;
    const Look look = EnterAncestors(canvas.GetNode(), list, clipCount);
    takesKept = list.TakesKept();
    DrawEntry(0, look, list);
    while (clipCount-- > 0)
        list.PopClip();
}

void CanvasContents::Forget()
{
    for (auto& [node, stretch] : stretches)
        stretch = {.isGathered = stretch.isGathered};
}

CanvasContents::Entry CanvasContents::EntryOf(const Node& node)
{
    return {&node, node.Get<RectTransform>().Get(), node.Get<CanvasGroup>().Get(), node.Get<Selectable>().Get(),
            node.Get<Canvas>().Get()};
}

void CanvasContents::Gather(const Node& node)
{
    if (node.IsDestroyed() || !node.IsActiveSelf())
        return;
    Entry entry = EntryOf(node);
    if (!entry.rectangle)
        return;
    entry.firstGraphic = graphics.size();
    for (const Ref<Component>& component : node.Components()) {
        if (const auto graphic = component.As<Graphic>())
            graphics.insert(graphic->IsBackground() ? graphics.begin() + static_cast<std::ptrdiff_t>(entry.firstGraphic)
                                                    : graphics.end(),
                            graphic.Get());
    }
    entry.graphicCount = graphics.size() - entry.firstGraphic;

    const std::size_t index = entries.size();
    entries.push_back(entry);
    InFront::VisitChildren(node, InFront::Order::Painting, [this](Node& child) {
        Gather(child);
        return true;
    });
    entries[index].end = entries.size();
    if (graphics.size() - entry.firstGraphic >= LeastKeptGraphics) {
        Stretch& stretch = stretches[&node];
        stretch.isGathered = true;
        entries[index].stretch = &stretch;
    }
}

/// Takes a node's group and control into the look, and sets the list up for drawing in the node's space.
CanvasContents::Look CanvasContents::Enter(const Entry& entry, Look look, DrawList& list)
{
    if (entry.canvas && !entry.canvas->IsEnabled())
        look.tint.a = 0;
    if (entry.group && entry.group->IsEnabled())
        look.tint.a *= Clamp01(entry.group->Alpha());
    if (entry.control) {
        look.tint = look.tint * entry.control->CurrentTint();
        if (const float scale = entry.control->CurrentScale(); scale != 1)
            look.squeeze = look.squeeze.value_or(Matrix(1)) * ScalingAbout(*entry.rectangle, scale);
    }
    const Matrix& world = entry.node->WorldMatrix();
    list.SetTransform(look.squeeze ? *look.squeeze * world : world);
    if (entry.rectangle->Clips())
        list.PushClip(entry.rectangle->ClipRect(), entry.rectangle->ClipSoftness());
    return look;
}

/// A canvas below another is faded and clipped by what lies between them.
CanvasContents::Look CanvasContents::EnterAncestors(const Node& node, DrawList& list, int& clipCount)
{
    // The rectangles above are found again only after the hierarchy has changed.
    if (std::exchange(ancestorsVersion, Node::HierarchyVersion()) != Node::HierarchyVersion()) {
        ancestors.clear();
        for (const Node* parent = node.ParentPointer(); parent; parent = parent->ParentPointer()) {
            const Entry entry = EntryOf(*parent);
            if (!entry.rectangle)
                break;
            ancestors.push_back(entry);
        }
    }
    Look look{};
    for (const Entry& entry : std::views::reverse(ancestors)) {
        clipCount += entry.rectangle->Clips() ? 1 : 0;
        look = Enter(entry, look, list);
    }
    return look;
}

void CanvasContents::DrawEntry(std::size_t index, const Look& above, DrawList& list)
{
    if (takesKept && entries[index].stretch)
        DrawStretch(index, above, list);
    else
        Walk(index, above, list);
}

void CanvasContents::DrawStretch(std::size_t index, const Look& above, DrawList& list)
{
    const Entry& entry = entries[index];
    Stretch& stretch = *entry.stretch;
    const Placement placement{entry.node->SubtreeVersion(), list.CurrentContext(), entry.node->WorldMatrix(),
                              above.tint, above.squeeze};
    if (stretch.keptFor == placement && stretch.block.IsCurrent()) {
        list.AddKept(stretch.block);
        return;
    }
    // What changed in the last frame will likely change again: it is kept once it has stood still for a frame.
    const bool stoodStill = std::exchange(stretch.lastVersion, placement.version) == placement.version;
    stretch.keptFor.reset();
    if (!stoodStill) {
        stretch.block.Clear();
        return Walk(index, above, list);
    }
    const bool wasSteady = std::exchange(isSteady, true);
    const DrawList::BlockStart start = list.StartBlock();
    Walk(index, above, list);
    list.Keep(start, stretch.block);
    if (isSteady)
        stretch.keptFor = placement;
    isSteady &= wasSteady;
}

void CanvasContents::Walk(std::size_t index, const Look& above, DrawList& list)
{
    // The nodes and graphics lie apart in memory, and waiting for each in turn was much of the walk's time.
    Prefetch(index);
    const Entry& entry = entries[index];
    const Look look = Enter(entry, above, list);
    if (entry.control && entry.control->IsFading())
        isSteady = false;
    if (look.tint.a > 0) {
        for (Graphic* graphic : std::span(graphics).subspan(entry.firstGraphic, entry.graphicCount)) {
            if (!graphic->IsActiveAndEnabled())
                continue;
            graphic->Draw(list, Rgba8::From(look.tint));
            isSteady &= graphic->IsSteady();
        }
        for (std::size_t child = index + 1; child < entry.end; child = entries[child].end) {
            if (const Canvas* nested = entries[child].canvas; !nested || !nested->OverridesSorting())
                DrawEntry(child, look, list);
        }
    }
    if (entry.rectangle->Clips())
        list.PopClip();
}

} // namespace Engine
