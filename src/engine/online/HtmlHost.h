#pragma once

#include "engine/render/Bitmap.h"
#include "engine/text/BitmapPainter.h"
#include "engine/web/WebDocument.h"

#include <litehtml/litehtml.h>

#include <set>

namespace Engine {

/// Gives the HTML library our fonts, pictures and painting. Private to the web pages of the network and web library.
class HtmlHost final : public litehtml::document_container {
public:
    HtmlHost(std::string url, WebResources resources, Vec2 viewport);

    const std::set<std::string>& Missing() const { return missing; }
    void SetViewport(Vec2 size) { viewport = size; }
    /// The full address of a link on this page, or in the style sheet at `base`.
    std::optional<std::string> Resolve(const char* link, const char* base = nullptr) const;
    /// Directs the painting that follows.
    void BeginPainting(Bitmap& target, float pixelsPerCssPixel);

    litehtml::uint_ptr create_font(const char* family, int size, int weight, litehtml::font_style style,
                                   unsigned decoration, litehtml::font_metrics* metrics) override;
    int text_width(const char* text, litehtml::uint_ptr font) override;
    void split_text(const char* text, const std::function<void(const char*)>& onWord,
                    const std::function<void(const char*)>& onSpace) override;
    void transform_text(std::string& text, litehtml::text_transform transform) override;
    int pt_to_px(int points) const override;
    int get_default_font_size() const override;
    const char* get_default_font_name() const override { return "sans-serif"; }

    void draw_text(litehtml::uint_ptr, const char* text, litehtml::uint_ptr font, litehtml::web_color color,
                   const litehtml::position& place) override;
    void draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker& marker) override;
    void draw_background(litehtml::uint_ptr, const litehtml::background_paint& background) override;
    void draw_borders(litehtml::uint_ptr, const litehtml::borders& borders, const litehtml::position& place,
                      bool isRoot) override;
    void set_clip(const litehtml::position& place, const litehtml::border_radiuses&, bool clipsX, bool clipsY) override;
    void del_clip() override;

    void load_image(const char* link, const char* base, bool) override;
    void get_image_size(const char* link, const char* base, litehtml::size& size) override;
    void import_css(std::string& text, const std::string& link, std::string& base) override;
    void set_base_url(const char* link) override;
    void get_client_rect(litehtml::position& client) const override;
    void get_media_features(litehtml::media_features& media) const override;
    void get_language(std::string& language, std::string& culture) const override;

    // Hooks that a page without scripts, hovering or custom elements has no use for.
    void delete_font(litehtml::uint_ptr) override {}
    void set_caption(const char*) override {}
    void set_cursor(const char*) override {}
    void link(const litehtml::document::ptr&, const litehtml::element::ptr&) override {}
    void on_anchor_click(const char*, const litehtml::element::ptr&) override {}
    litehtml::element::ptr create_element(const char*, const litehtml::string_map&,
                                          const litehtml::document::ptr&) override
    {
        return nullptr;
    }

private:
    struct Font {
        TextStyle style;
        unsigned decoration = 0;
    };

    /// Notes the address as missing if its contents are not at hand.
    std::string_view Contents(const std::string& url);
    /// Empty while the picture is missing, and if it is damaged.
    const Bitmap& Picture(const char* link, const char* base);
    void PaintBackgroundPicture(const litehtml::background_paint& background);
    Rect ToPixels(const litehtml::position& place) const;

    std::string baseUrl;
    WebResources resources;
    Vec2 viewport;
    std::set<std::string> missing;
    std::map<std::string, Bitmap> pictures;
    std::vector<Font> fonts;
    /// One for each open clip; the last one paints.
    std::vector<BitmapPainter> painters;
    float scale = 1;
};

} // namespace Engine
