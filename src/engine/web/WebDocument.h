#pragma once

#include "engine/core/Math.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class Bitmap;
class HtmlHost;

/// The contents of the style sheets and pictures that pages use, by address. One that failed to load is empty.
using WebResources = std::map<std::string, std::string>;

/// One parsed HTML page. Positions are CSS pixels from the page's top left, y downwards.
class WebDocument {
public:
    /// Parses the page with the resources at hand and lays it out for the viewport.
    WebDocument(const std::string& html, const std::string& url, const WebResources& resources, Vec2 viewport);
    ~WebDocument();

    /// The addresses of what the page uses and was not given. Parse it again once they are loaded.
    std::vector<std::string> MissingResources() const;

    void Resize(Vec2 viewport);
    float Height() const;
    /// The page's text without its markup.
    std::string PlainText() const;

    /// Paints the strip of the page that starts at `top`, at `scale` pixels for each CSS pixel.
    void Paint(Bitmap& strip, int top, float scale);
    /// The full address of the link at a point.
    std::optional<std::string> LinkAt(Vec2 point) const;
    /// The box of the first element that a CSS selector finds.
    std::optional<Rect> Find(const std::string& selector) const;

private:
    struct Tree;
    std::unique_ptr<HtmlHost> host;
    std::unique_ptr<Tree> tree;
};

} // namespace Engine
