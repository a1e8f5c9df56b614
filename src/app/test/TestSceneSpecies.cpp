#include "app/test/TestSceneSpecies.h"

#include "app/model/account/PomletProperty.h"

#include <algorithm>
#include <regex>

namespace Verant::Pomlet {

std::vector<std::string> TestSceneSpecies::FromBundleNames(const std::vector<std::string>& names)
{
    // The character classes of std::regex are ASCII's, as the bundles' names are.
    static const std::regex shape(R"(^pomlet/\d{3}-\w-\d{3}$)");
    std::vector<std::string> species;
    for (const std::string& name : names) {
        if (std::regex_match(name, shape))
            species.push_back(name.substr(BundleKey.size()));
    }
    return species;
}

std::vector<std::string> TestSceneSpecies::Owned(const std::vector<Ref<PomletProperty>>& pomlets)
{
    std::vector<std::string> owned;
    for (const Ref<PomletProperty>& pomlet : pomlets) {
        if (pomlet && std::ranges::find(owned, pomlet->PomletId()) == owned.end())
            owned.push_back(pomlet->PomletId());
    }
    return owned;
}

BodyColors TestSceneSpecies::ToBodyColors(const std::vector<Color>& colors)
{
    BodyColors body{Color::White(), Color::White(), Color::White()};
    for (std::size_t index = 0; index < body.size() && index < colors.size(); ++index)
        body[index] = colors[index];
    return body;
}

} // namespace Verant::Pomlet
