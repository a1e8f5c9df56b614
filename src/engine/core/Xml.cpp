/*
 * Parses XML with pugixml and copies the tree into elements that own their strings, so nothing in
 * the result points into the pugixml document, which dies with ParseXml. One XmlReader serves both
 * parse errors and the walk, and counts lines as it goes.
 */
#include "engine/core/Xml.h"

#include "engine/core/Error.h"
#include "engine/core/Strings.h"

#include <pugixml.hpp>

#include <algorithm>

namespace Engine {

namespace {

constexpr int DeepestNesting = 100;

/// Copies a parsed document into our own elements.
class XmlReader {
public:
    XmlReader(std::string_view source, std::string_view fileName) : source(source), fileName(fileName) {}

    /// Offsets must be asked for in ascending order.
    int LineAt(std::ptrdiff_t offset)
    {
        const auto end = std::clamp(static_cast<std::size_t>(offset), position, source.size());
        line += static_cast<int>(std::ranges::count(source.substr(position, end - position), '\n'));
        position = end;
        return line;
    }

    XmlElement Read(const pugi::xml_node& node, int depth)
    {
        // The line is taken before the children are read, which keeps the offsets ascending.
        XmlElement element{node.name(), {}, {}, std::string(Trim(node.child_value())), LineAt(node.offset_debug())};
        // The root has depth 0, so depth 100 still passes and 101 throws, before the recursion
        // goes deeper.
        if (depth > DeepestNesting)
            throw Error("{0}:{1}: elements are nested too deeply", fileName, element.line);
        for (const pugi::xml_attribute& attribute : node.attributes())
            element.attributes.push_back({attribute.name(), attribute.value()});
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() == pugi::node_element)
                element.children.push_back(Read(child, depth + 1));
        }
        return element;
    }

private:
    std::string_view source;
    std::string_view fileName;
    std::size_t position = 0;
    int line = 1;
};

} // namespace

const std::string* XmlElement::Find(std::string_view attribute) const
{
    // Among duplicate names the first one wins.
    const auto found = std::ranges::find(attributes, attribute, &XmlAttribute::name);
    return found == attributes.end() ? nullptr : &found->value;
}

std::string XmlElement::Get(std::string_view attribute, std::string_view fallback) const
{
    const std::string* value = Find(attribute);
    return value ? *value : std::string(fallback);
}

XmlElement ParseXml(std::string_view source, std::string_view fileName)
{
    XmlReader reader(source, fileName);
    pugi::xml_document document;
    const auto result = document.load_buffer(source.data(), source.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result)
        throw Error("{0}:{1}: {2}", fileName, reader.LineAt(result.offset), result.description());
    return reader.Read(document.document_element(), 0);
}

} // namespace Engine
