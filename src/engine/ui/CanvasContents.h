#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

#include <optional>
#include <unordered_map>
#include <vector>

namespace Engine {

class Canvas;
class CanvasGroup;
class DrawList;
class Graphic;
class Node;
class RectTransform;
class Selectable;

/// What one canvas draws, in painting order. It is gathered again only after the hierarchy below it has changed, so a
/// frame neither searches for components nor looks at hidden nodes. What the nodes with several graphics below them
/// added to the list is kept: while nothing below such a node has changed (its subtree version) and it is drawn in the
/// same place, with the same look from above, the list takes that again at once and the walk passes over the node.
class CanvasContents {
public:
    void Draw(const Canvas& canvas, DrawList& list);
    /// Lets go of what was kept of the last recording.
    void Forget();

private:
    struct Stretch;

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
        /// What is kept of it and all below it, for a node with several graphics below it.
        Stretch* stretch = nullptr;
    };

    /// What a node passes on to those below it.
    struct Look {
        Color tint;
        /// The shrinking of a pressed control, in world space.
        std::optional<Matrix> squeeze;
    };

    static Entry EntryOf(const Node& node);
    static Look Enter(const Entry& entry, Look look, DrawList& list);
    Look EnterAncestors(const Node& node, DrawList& list, int& clipCount);
    void Gather(const Node& node);
    void DrawEntry(std::size_t index, const Look& above, DrawList& list);
    /// Asks for the memory that drawing the entries after `index` reads.
    void Prefetch(std::size_t index) const;

    /// What decided the recording of a node and all below it, besides what lies below it.
    struct Placement {
        std::uint64_t version = 0;
        DrawList::Context context;
        Matrix world{1};
        Color tint;
        std::optional<Matrix> squeeze;

        bool operator==(const Placement&) const = default;
    };
    /// What a node and all below it added to the list, and what decided it.
    struct Stretch {
        /// Whether the last gathering found its node.
        bool isGathered = false;
        DrawList::Block block;
        std::optional<Placement> keptFor;
        /// The version of the node's subtree when it was last drawn.
        std::uint64_t lastVersion = 0;
    };

    /// Draws an entry with a kept stretch: again from what was kept, or anew, and keeps it once it stands still.
    void DrawStretch(std::size_t index, const Look& above, DrawList& list);
    void Walk(std::size_t index, const Look& above, DrawList& list);

    std::vector<Entry> entries;
    std::vector<Graphic*> graphics;
    std::optional<std::uint64_t> gatheredVersion;
    /// The rectangles above the canvas, from the nearest, up to the first node that has none.
    std::vector<Entry> ancestors;
    std::optional<std::uint64_t> ancestorsVersion;
    /// By node, for those that have one: the pointers stay while the node is gathered again.
    std::unordered_map<const Node*, Stretch> stretches;
    /// Whether the recording may take kept stretches and keep new ones.
    bool takesKept = false;
    /// Whether all that the walk drew since it was last set draws the same while nothing is marked changed.
    bool isSteady = true;
};

} // namespace Engine
