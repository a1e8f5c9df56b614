/*
 * Turns an XML element into layers of settings, one for the element and one for the root of each
 * file it builds on. ReadLayers follows the chain, ReadLayer merges styles and attributes, and
 * OpenFile gives the next file a scope with its parameters, which it takes out of the layer that
 * uses it. Lists of settings run from weak to strong, so the last one with a name wins.
 */
#include "engine/scene/TemplateBuilder.h"

#include "engine/assets/AssetSource.h"
#include "engine/core/Strings.h"
#include "engine/scene/Theme.h"

#include <algorithm>

namespace Engine {

namespace {

/// How many files or styles may build on one another before we take it for a circle.
constexpr int LongestChain = 12;

/// Removes the settings with one of the names, and returns the last of them.
template<typename Setting>
std::optional<Setting> Take(std::vector<Setting>& settings, std::initializer_list<std::string_view> names)
{
    // From size=1, size=2 this returns 2 and removes both, so that no overridden value stays
    // behind.
    std::optional<Setting> last;
    std::erase_if(settings, [&](const Setting& setting) {
        const bool matches = std::ranges::find(names, setting.name) != names.end();
        if (matches)
            last = setting;
        return matches;
    });
    return last;
}

} // namespace

std::vector<TemplateBuilder::Layer> TemplateBuilder::ReadLayers(const XmlElement& element, Scope& scope, Node& node)
{
    std::vector<Layer> layers{ReadLayer(element, scope)};
    while (true) {
        Layer& layer = layers.back();
        const auto defaultFile = Take(layer.defaults, {"use"});
        auto file = Take(layer.settings, {"use", "template"});
        // A frame's root is often the very tag whose default style uses that frame.
        const bool isFileRoot = layer.element == &layer.scope->document->root;
        // If the default style of a panel uses a frame whose root is itself a panel, applying that
        // default here would open the frame again and again.
        if (!file && !isFileRoot)
            file = defaultFile;
        // An element's own empty "use" also ends the chain here, which is how it declines the
        // default frame.
        if (!file || file->value.empty())
            return layers;
        // The first layer is the element itself, so 12 files may follow it and the 13th fails.
        if (std::ssize(layers) > LongestChain)
            file->where.Fail("templates use each other in a circle");
        Scope& used = OpenFile(*file, layer, node);
        // Adding a layer may move the others, so the reference to the current one is fetched anew
        // each round.
        layers.push_back(ReadLayer(used.document->root, used));
    }
}

TemplateBuilder::Layer TemplateBuilder::ReadLayer(const XmlElement& element, Scope& scope) const
{
    Layer layer{&element, &scope};
    auto own = ReadAttributes(element, scope.document, scope);
    // A default style is optional, but ReadStyle fails on a missing one, hence the check. Its
    // settings stay apart so that those of the element can override them.
    if (Theme::Get().FindStyle("default", element.name))
        ReadStyle({"style", "default", {scope.document, element.line}, &scope}, element.name, layer.defaults, 0);
    if (const auto style = Take(own, {"style"}))
        ReadStyle(*style, element.name, layer.settings, 0);
    layer.settings.insert(layer.settings.end(), own.begin(), own.end());
    return layer;
}

void TemplateBuilder::ReadStyle(const Setting& names, std::string_view tag, std::vector<Setting>& into,
                                int styleDepth) const
{
    if (styleDepth > LongestChain)
        names.where.Fail("styles use each other in a circle");
    for (const std::string& name : SplitWords(names.value)) {
        const Theme::Style* style = Theme::Get().FindStyle(name, tag);
        if (!style)
            names.where.Fail(Format("there is no style \"{0}\" for <{1}>", name, tag));
        // Parameters in a style take their values from the scope of the element that uses it,
        // while errors point to the style's own document.
        auto settings = ReadAttributes(*style->element, style->document, *names.scope);
        Take(settings, {"name", "for"});
        // The base goes in first, so that the style overrides it. Likewise, in "a b" the settings
        // of b win over those of a.
        if (const auto base = Take(settings, {"style"}))
            ReadStyle(*base, tag, into, styleDepth + 1);
        into.insert(into.end(), settings.begin(), settings.end());
    }
}

TemplateBuilder::Scope& TemplateBuilder::OpenFile(const Setting& path, Layer& user, Node& node)
{
    // With use, "box" means "UI/Frames/box", while "a/box" is taken as it is; with template, the
    // path is never extended.
    const bool isFrameName = path.name == "use" && !Contains(path.value, "/");
    const std::string fullPath = isFrameName ? "UI/Frames/" + path.value : path.value;
    const auto document = source.TryLoad<TemplateDocument>(fullPath);
    if (!document)
        path.where.Fail(Format("there is no template \"{0}\"", fullPath));
    // Scopes and layers hold plain pointers into the document, so it must be kept here as long as
    // they are used.
    documents.push_back(document);

    Scope& scope = scopes.emplace_back(Scope{document.Get(), &node});
    scope.user = user.element;
    scope.userScope = user.scope;
    DeclareParameters(scope, &user);
    return scope;
}

void TemplateBuilder::DeclareParameters(Scope& scope, Layer* user)
{
    const XmlElement& root = scope.document->root;
    for (const std::string& declaration : Detail::SplitListField(root.Get("params"))) {
        const auto equals = declaration.find('=');
        // "size=10" gives the name size and the fallback 10; "title" alone has an empty fallback.
        const std::string name = declaration.substr(0, equals);
        const std::string fallback = equals == declaration.npos ? "" : declaration.substr(equals + 1);
        Setting value{name, Theme::Get().Expand(fallback), {scope.document, root.line}, &scope};
        if (user) {
            // The element's own settings beat its default style, which beats the fallback. Taking
            // the value from both also keeps a parameter from being applied as an ordinary
            // setting.
            value = Take(user->defaults, {name}).value_or(value);
            value = Take(user->settings, {name}).value_or(value);
        }
        // A name declared twice keeps its first value.
        scope.parameters.emplace(name, std::move(value));
    }
}

std::vector<TemplateBuilder::Setting>
TemplateBuilder::ReadAttributes(const XmlElement& element, const TemplateDocument* document, const Scope& scope)
{
    std::vector<Setting> settings;
    for (const auto& [name, text] : element.attributes) {
        if (name == "params" || name == "slot" || name == "if" || name == "unless")
            continue;
        Setting setting{name, {}, {document, element.line}, &scope};
        bool lacksParameter = false;
        setting.value = ReplaceNames(Theme::Get().Expand(text), '$', [&](std::string_view word) -> const std::string* {
            const auto parameter = scope.parameters.find(word);
            if (parameter == scope.parameters.end())
                return nullptr;
            // What is wrong with a parameter's value, or what it refers to, is a matter of the file that gave it.
            setting.where = parameter->second.where;
            // If an attribute names several parameters, the one looked up last decides the line
            // and scope.
            setting.scope = parameter->second.scope;
            lacksParameter |= parameter->second.value.empty();
            return &parameter->second.value;
        });
        // One empty parameter drops the whole attribute, even one with other text around it, so
        // that a weaker setting of that name can still apply.
        if (!lacksParameter)
            settings.push_back(std::move(setting));
    }
    return settings;
}

bool TemplateBuilder::IsIncluded(const XmlElement& element, const Scope& scope)
{
    const auto holds = [&](const std::string& condition) {
        // The comparison yields 0 or 1, the number of characters to skip, so "$title" and "title"
        // name the same parameter.
        const auto parameter = scope.parameters.find(std::string_view(condition).substr(condition.starts_with('$')));
        if (parameter == scope.parameters.end())
            TemplateLine{scope.document, element.line}.Fail(Format("there is no parameter \"{0}\"", condition));
        // Only an empty value and "false" count as no; "0" counts as yes.
        return !parameter->second.value.empty() && parameter->second.value != "false";
    };
    const std::string* wanted = element.Find("if");
    const std::string* unwanted = element.Find("unless");
    return (!wanted || holds(*wanted)) && !(unwanted && holds(*unwanted));
}

} // namespace Engine
