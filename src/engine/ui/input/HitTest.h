#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <optional>
#include <vector>

namespace Engine {

class Canvas;
class Node;

/// The frontmost node of any canvas that takes a touch at a point of the screen: one with a graphic that is a raycast
/// target, or with a component that handles pointers.
Ref<Node> HitTest(Vec2 screen);

/// What takes touches on the screen as it is now, for many hit tests in a row: it answers as `HitTest` does, at a
/// fraction of the cost, until the next frame or the next change to the interface. It keeps the nodes without
/// holding them, so it lives no longer than that.
class TouchMap {
public:
    TouchMap();

    Ref<Node> At(Vec2 screen) const;

private:
    /// A rectangle that takes touches, clips what is below it, or both.
    struct Spot {
        Node* node = nullptr;
        /// Which of `canvases` it lies on.
        int canvas = 0;
        Rect local;
        /// What it lets through to the spots below when it clips.
        Rect clipArea;
        /// From the canvas's world to the rectangle's own plane.
        glm::dmat2 toPlane{1};
        glm::dvec2 origin{0};
        bool isFlat = false;
        bool clips = false;
        bool takesTouches = false;
        /// One past the last of the spots below it.
        int end = 0;
    };
    /// A canvas that sorts itself, with the clipping rectangles above it.
    struct Layer {
        std::vector<Spot> gates;
        int first = 0;
        int end = 0;
    };

    void Add(Node& node, int canvas);
    /// Which of a spot's rectangles a point is tested against: where it takes touches, or what its clip lets through.
    enum class Area { Touch, Clip };
    bool Contains(const Spot& spot, Vec2 screen, std::vector<std::optional<glm::dvec2>>& worlds, Area area) const;
    Node* Find(int first, int end, Vec2 screen, std::vector<std::optional<glm::dvec2>>& worlds) const;
    Spot MakeSpot(Node& node, int canvas) const;
    int CanvasIndex(const Canvas& canvas);

    std::vector<const Canvas*> canvases;
    std::vector<Spot> spots;
    /// Front first.
    std::vector<Layer> layers;
};

} // namespace Engine
