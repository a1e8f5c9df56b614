/*
 * Collects constants and styles from theme documents and looks them up by name. Add fills both
 * maps, and styles keep pointers into documents that the theme holds on to. Expand puts constants
 * into text, while FindStyle follows the links between tags that ShareStyles records. Those links
 * live outside any Theme, so they can be registered before one exists.
 */
#include "engine/scene/Theme.h"

#include "engine/assets/Resources.h"
#include "engine/core/Global.h"
#include "engine/core/Strings.h"
#include "engine/scene/Fields.h"

namespace Engine {

// All files fill the same maps, so a name defined in two of them fails just as it does within one.
Theme::Theme()
{
    for (const std::string& path : Resources::BuiltIn().List("UI/Theme"))
        Add(Resources::Load<TemplateDocument>(path));
}

Theme& Theme::Get()
{
    return Global<Theme>();
}

void Theme::Add(const Ref<TemplateDocument>& document)
{
    documents.push_back(document);
    for (const XmlElement& element : document->root.children) {
        const TemplateLine where{document.Get(), element.line};
        const std::string name = element.Get("name");
        bool isNew = true;
        if (element.name == "Constant") {
            isNew = constants.emplace(name, element.Get("value")).second;
        } else if (element.name == "Style") {
            // A style "big" for "Text Button" is stored under (big, Text) and (big, Button), and
            // one key already taken is enough to fail.
            for (const std::string& tag : Split(element.Get("for"), " "))
                isNew &= styles.emplace(std::pair(name, tag), Style{document.Get(), &element}).second;
        } else {
            where.Fail(Format("a theme holds <Constant> and <Style>, not <{0}>", element.name));
        }
        if (!isNew)
            where.Fail(Format("\"{0}\" is defined twice", name));
    }
}

// Unknown names stay as written, and a constant's value is not expanded again.
std::string Theme::Expand(std::string_view text) const
{
    return ReplaceNames(text, '@', [this](std::string_view name) {
        const auto found = constants.find(name);
        return found == constants.end() ? nullptr : &found->second;
    });
}

Color Theme::ColorOf(std::string_view name) const
{
    Color color;
    ParseField(Expand('@' + std::string(name)), color);
    return color;
}

namespace {

/// Each tag whose styles another shares, by that other one.
std::map<std::string, std::string, std::less<>>& SharedStyles()
{
    static std::map<std::string, std::string, std::less<>> bases;
    return bases;
}

} // namespace

bool Theme::ShareStyles(std::string tag, std::string baseTag)
{
    SharedStyles().insert_or_assign(std::move(tag), std::move(baseTag));
    return true;
}

const Theme::Style* Theme::FindStyle(std::string_view name, std::string_view tag) const
{
    // Tries the tag and then its bases, eight tags at most, which also ends a circular chain. The
    // entry with an empty tag is the last resort.
    constexpr int LongestChain = 8;
    for (int depth = 0; depth < LongestChain; ++depth) {
        if (const auto found = styles.find({std::string(name), std::string(tag)}); found != styles.end())
            return &found->second;
        const auto base = SharedStyles().find(tag);
        if (base == SharedStyles().end())
            break;
        tag = base->second;
    }
    const auto found = styles.find({std::string(name), ""});
    return found == styles.end() ? nullptr : &found->second;
}

std::string ReplaceNames(std::string_view text, char sigil, FunctionRef<const std::string*(std::string_view)> lookUp)
{
    constexpr std::string_view NameLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::string result;
    for (auto start = text.find(sigil); start != text.npos; start = text.find(sigil)) {
        // In "a @pad, 4" the name spans 3 to 6; if "pad" is "8", the result is "a 8, 4". A name at
        // the very end gives npos, which min cuts to the text's size.
        const auto end = std::min(text.find_first_not_of(NameLetters, start + 1), text.size());
        const std::string* value = lookUp(text.substr(start + 1, end - start - 1));
        result += text.substr(0, value ? start : end);
        result += value ? *value : "";
        text.remove_prefix(end);
    }
    return result += text;
}

} // namespace Engine
