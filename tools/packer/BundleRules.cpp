/*
 * Turns the XML text of a rules file into entries of the rule lists. Each child of the root
 * becomes a Rule, which takes the attributes it knows out of its element, so that whatever is left
 * afterwards is a mistake.
 */
#include "packer/BundleRules.h"

#include "engine/core/Error.h"
#include "engine/core/Xml.h"

#include <filesystem>

namespace Packer {
namespace {
using namespace Engine;

/// One element of a rules file, whose paths start at the file's folder unless they begin with a slash.
class Rule {
public:
    Rule(XmlElement element, std::filesystem::path file) : element(std::move(element)), file(std::move(file)) {}

    void AddTo(BundleRules& rules)
    {
        if (element.name == "Single")
            rules.singles.push_back(TakePath("files"));
        else if (element.name == "Copy")
            rules.copies.push_back({TakePath("from"), TakePath("to"), element.Find("frame") ? TakePath("frame") : ""});
        else if (element.name == "Depend")
            rules.dependencies.push_back({TakePath("bundles"), TakePath("on")});
        else
            Fail("is not a rule");

        if (!element.attributes.empty())
            Fail("has no attribute " + element.attributes.front().name);
    }

private:
    std::string TakePath(const std::string& attribute)
    {
        const std::string value = element.Get(attribute);
        // An attribute that is present but empty fails too, even the optional frame.
        if (value.empty())
            Fail("needs the attribute " + attribute);
        std::erase_if(element.attributes, [&](const XmlAttribute& other) { return other.name == attribute; });
        return (file.parent_path() / value).lexically_normal().relative_path().string();
    }

    [[noreturn]] void Fail(std::string_view problem) const
    {
        throw Error("{0}:{1}: <{2}> {3}", file.string(), element.line, element.name, problem);
    }

    XmlElement element;
    std::filesystem::path file;
};
} // namespace

void BundleRules::Read(const std::string& path, std::string_view text)
{
    for (XmlElement& element : ParseXml(text, path).children)
        Rule(std::move(element), path).AddTo(*this);
}
} // namespace Packer
