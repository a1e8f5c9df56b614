#pragma once

#include "engine/assets/Asset.h"
#include "engine/core/Xml.h"

namespace Engine {

/// The parsed text of a template or a theme file, before it is built.
struct TemplateDocument final : Asset {
    std::string path;
    XmlElement root;
};

/// A line of a template, for error messages.
struct TemplateLine {
    const TemplateDocument* document = nullptr;
    int line = 0;

    [[noreturn]] void Fail(std::string_view problem) const
    {
        throw AssetError("{0}:{1}: {2}", document->path, line, problem);
    }
};

} // namespace Engine
