#pragma once

// Private to the network and web library.

#include "engine/web/WebDocument.h"

namespace Engine {

class HtmlHost;

/// A page parsed, laid out and painted by litehtml.
class HtmlDocument final : public WebDocument {
public:
    HtmlDocument(const std::string& html, const std::string& url, const WebResources& resources, Vec2 viewport);
    ~HtmlDocument() override;

    std::vector<std::string> MissingResources() const override;
    void Resize(Vec2 viewport) override;
    float Height() const override;
    std::string PlainText() const override;
    void Paint(Bitmap& strip, int top, float scale) override;
    std::optional<std::string> LinkAt(Vec2 point) const override;
    std::optional<Rect> Find(const std::string& selector) const override;

private:
    struct Tree;
    std::unique_ptr<HtmlHost> host;
    std::unique_ptr<Tree> tree;
};

} // namespace Engine
