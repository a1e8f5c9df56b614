#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/input/PointerEvent.h"
#include "engine/ui/layout/LayoutContent.h"

#include <map>
#include <memory>

namespace Engine {

class WebDocument;

/// The content of a web view: draws a document as high as it is, painting only the strips that come into view.
class WebPage final : public Graphic, public LayoutContent, public IPointerHandler {
public:
    /// Canvas units for each CSS pixel, which makes the screen as wide as a phone's.
    static constexpr float Density = 2;

    WebPage();
    ~WebPage() override;

    /// Null before the first page.
    const WebDocument* Document() const { return document.get(); }
    void Show(std::unique_ptr<WebDocument> value);
    /// The size of the window that the page is seen through, in canvas units.
    void SetWindowSize(Vec2 size);
    void SetShowsScrollBar(bool shows) { showsScrollBar = shows; }

    /// Converts from CSS pixels to the node's space.
    Vec2 PageToLocal(Vec2 point) const;

    float PreferredWidth() override { return 0; }
    float PreferredHeight(float) override;
    void Draw(DrawList& list, Rgba8 tint) override;
    bool IsSteady() const override { return false; }
    void OnPointerClick(PointerEvent& event) override;

    /// A link has been tapped.
    Signal<const std::string&> onLink;

private:
    void Refresh();
    Ref<Texture> PaintStrip(int index) const;
    void DrawScrollBar(DrawList& list, Rgba8 tint, const Rect& window) const;

    std::unique_ptr<WebDocument> document;
    Vec2 windowSize{};
    bool showsScrollBar = false;
    std::map<int, Ref<Texture>> strips;
};

} // namespace Engine
