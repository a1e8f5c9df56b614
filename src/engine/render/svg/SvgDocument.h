#pragma once

#include "engine/render/Rgba8.h"

#include <pugixml.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Engine {

/// A parsed SVG file, checked and brought into a plain form: `style` is spread into attributes, every `use` is a
/// group that holds a copy, and gradients are in percent. What cannot be drawn is an error rather than a surprise.
class SvgDocument {
public:
    /// Throws `Error` when the text is malformed or uses what cannot be drawn.
    explicit SvgDocument(std::string_view text);

    pugi::xml_node Root() const { return xml.document_element(); }
    /// The element with that id, or an empty node.
    pugi::xml_node Find(std::string_view id) const;
    /// The element that a value such as "url(#id)" or "#id" names. Throws `Error` when there is none.
    pugi::xml_node Resolve(std::string_view reference) const;
    const std::vector<pugi::xml_node>& Gradients() const { return gradients; }
    /// A digest of the text it was read from.
    const std::string& Digest() const { return digest; }

    /// Whether an attribute of that name holds a colour.
    static bool IsColorAttribute(std::string_view name);
    /// The colour that a value stands for; none for "none" and for gradients.
    static std::optional<Rgba8> ParseColor(std::string_view value);
    /// The numbers in a list, or in a call such as "blur(4)", whatever stands between them.
    static std::vector<float> ParseNumbers(std::string_view value);

private:
    void Index(pugi::xml_node element, int depth);
    void Expand(pugi::xml_node element, int depth);
    void ReplaceUse(pugi::xml_node use);
    void CheckAttributes(pugi::xml_node element) const;

    pugi::xml_document xml;
    std::unordered_map<std::string, pugi::xml_node> elementsById;
    std::vector<pugi::xml_node> gradients;
    std::string digest;
    int elementCount = 0;
};

} // namespace Engine
