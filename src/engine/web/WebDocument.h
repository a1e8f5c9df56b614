#pragma once

#include "engine/core/Math.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class Bitmap;

/// The contents of the style sheets and pictures that pages use, by address. One that failed to load is empty.
using WebResources = std::map<std::string, std::string>;

/// One parsed HTML page. Positions are CSS pixels from the page's top left, y downwards.
class WebDocument {
public:
    /// Parses the page with the resources at hand and lays it out for the viewport.
    static std::unique_ptr<WebDocument> Parse(const std::string& html, const std::string& url,
                                              const WebResources& resources, Vec2 viewport);

    virtual ~WebDocument();

    /// The addresses of what the page uses and was not given. Parse it again once they are loaded.
    virtual std::vector<std::string> MissingResources() const = 0;

    virtual void Resize(Vec2 viewport) = 0;
    virtual float Height() const = 0;
    /// The page's text without its markup.
    virtual std::string PlainText() const = 0;

    /// Paints the strip of the page that starts at `top`, at `scale` pixels for each CSS pixel.
    virtual void Paint(Bitmap& strip, int top, float scale) = 0;
    /// The full address of the link at a point.
    virtual std::optional<std::string> LinkAt(Vec2 point) const = 0;
    /// The box of the first element that a CSS selector finds.
    virtual std::optional<Rect> Find(const std::string& selector) const = 0;
};

} // namespace Engine
