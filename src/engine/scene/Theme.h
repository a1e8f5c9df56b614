#pragma once

#include "engine/core/Color.h"
#include "engine/scene/TemplateDocument.h"

#include <map>
#include <vector>

namespace Engine {

/// The named constants and styles that templates use, gathered from the files in the resource folder "UI/Theme".
class Theme {
public:
    struct Style {
        const TemplateDocument* document;
        const XmlElement* element;
    };

    Theme();
    static Theme& Get();

    /// Adds a file's constants and styles. One that is defined twice is an error.
    void Add(const Ref<TemplateDocument>& document);

    /// The text with each known "@name" replaced by its constant.
    std::string Expand(std::string_view text) const;
    /// A colour constant, for code that colours things itself: `Theme::Get().ColorOf("gold")`. Throws if there is none.
    Color ColorOf(std::string_view name) const;
    /// The style of this name for this tag, for the tag whose styles it shares, or for any tag.
    const Style* FindStyle(std::string_view name, std::string_view tag) const;
    /// Lets a component that only adds to another take that one's styles: `ShareStyles("TranslateText", "Text")`.
    /// A component's own file calls it when the program starts, beside its registration.
    static bool ShareStyles(std::string tag, std::string baseTag);

private:
    std::vector<Ref<TemplateDocument>> documents;
    std::map<std::string, std::string, std::less<>> constants;
    std::map<std::pair<std::string, std::string>, Style> styles;
};

/// Replaces each word that follows `sigil` by what `lookUp` gives for it, or leaves it when that is null.
std::string ReplaceNames(std::string_view text, char sigil, FunctionRef<const std::string*(std::string_view)> lookUp);

} // namespace Engine
