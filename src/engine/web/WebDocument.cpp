/*
 * Hands parsing to whatever `Online()` returns, so callers get a page through the abstract
 * interface without knowing its implementation.
 */
#include "engine/web/WebDocument.h"

#include "engine/net/OnlineParts.h"

namespace Engine {

std::unique_ptr<WebDocument> WebDocument::Parse(const std::string& html, const std::string& url,
                                                const WebResources& resources, Vec2 viewport)
{
    return Online().ParsePage(html, url, resources, viewport);
}

WebDocument::~WebDocument() = default;

} // namespace Engine
