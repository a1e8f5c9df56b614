#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct XmlAttribute {
    std::string name;
    std::string value;
};

/// An element of a parsed XML file, with the line it starts on for error messages.
struct XmlElement {
    std::string name;
    std::vector<XmlAttribute> attributes;
    std::vector<XmlElement> children;
    std::string text;
    int line = 0;

    /// The attribute's value; null when it is absent.
    const std::string* Find(std::string_view attribute) const;
    std::string Get(std::string_view attribute, std::string_view fallback = {}) const;
};

/// The root element. Throws an `Error` that names the file and the line.
XmlElement ParseXml(std::string_view source, std::string_view fileName);

} // namespace Engine
