#pragma once

#include "framework/layer/SubLayerList.h"

namespace Engine {
class Canvas;
}

namespace Trellis {

/// One canvas and the stack of screens on it.
class Layer final : public Object {
public:
    Layer(std::string name, int sortingOrder, Node& canvasRoot, Vec2 resolution);

    Canvas& GetCanvas() const { return *canvas; }
    /// The rectangle that the screens and the curtain are in.
    const Ref<RectTransform>& Parent() const { return contentsArea; }
    SubLayerList& List() { return list; }

    bool ActiveCanvas() const;
    void SetActiveCanvas(bool active);

    /// Gives the back key to the front-most screen that does not ignore it, and tells whether there was one.
    bool OnBack();
    /// Destroys the canvas with all that is on it.
    void Dispose();

private:
    Ref<Canvas> canvas;
    Ref<RectTransform> contentsArea;
    SubLayerList list;
};

} // namespace Trellis
