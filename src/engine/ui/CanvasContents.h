#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"

#include <optional>
#include <vector>

namespace Engine {

class Canvas;
class CanvasGroup;
class DrawList;
class Graphic;
class Node;
class RectTransform;
class Selectable;

/// What one canvas draws, in painting order. It is gathered again only after the hierarchy has changed, so a frame
/// neither searches for components nor looks at hidden nodes.
class CanvasContents {
public:
    void Draw(const Canvas& canvas, DrawList& list);

private:
    /// An active node. The pointers hold until the hierarchy changes.
    struct Entry {
        const Node* node = nullptr;
        RectTransform* rectangle = nullptr;
        const CanvasGroup* group = nullptr;
        const Selectable* control = nullptr;
        const Canvas* canvas = nullptr;
        std::size_t firstGraphic = 0;
        std::size_t graphicCount = 0;
        /// The index of the first entry that is not below it.
        std::size_t end = 0;
    };

    /// What a node passes on to those below it.
    struct Look {
        Color tint;
        /// The shrinking of a pressed control, in world space.
        std::optional<Matrix> squeeze;
    };

    static Entry EntryOf(const Node& node);
    static Look Enter(const Entry& entry, Look look, DrawList& list);
    static Look EnterAncestors(const Node& node, DrawList& list, int& clipCount);
    void Gather(const Node& node);
    void DrawEntry(std::size_t index, const Look& above, DrawList& list) const;
    /// Asks for the memory that drawing the entries after `index` reads.
    void Prefetch(std::size_t index) const;

    std::vector<Entry> entries;
    std::vector<Graphic*> graphics;
    std::optional<std::uint64_t> gatheredVersion;
};

} // namespace Engine
