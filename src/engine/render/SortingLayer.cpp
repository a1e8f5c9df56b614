/*
 * Keeps one global list of layer names and converts between a name and its rank relative to
 * "Default". A layer stores the rank alone, so Name reads whichever list was defined last.
 */
#include "engine/render/SortingLayer.h"

#include "engine/core/Error.h"
#include "engine/core/Global.h"

#include <algorithm>

namespace Engine {

namespace {

constexpr std::string_view DefaultName = "Default";

struct LayerNames {
    std::vector<std::string> names{std::string(DefaultName)};
    int defaultIndex = 0;
};

int IndexOf(std::string_view name, const std::vector<std::string>& names)
{
    const auto found = std::ranges::find(names, name);
    if (found == names.end())
        throw Error("There is no sorting layer \"{0}\".", name);
    return static_cast<int>(found - names.begin());
}

} // namespace

// With the names Back, Default and Front, "Front" gets 2 - 1 = 1 and "Back" gets -1.
SortingLayer::SortingLayer(std::string_view name)
    : rank(IndexOf(name, Global<LayerNames>().names) - Global<LayerNames>().defaultIndex)
{}

void SortingLayer::Define(std::vector<std::string> names)
{
    // Looked up before the names are moved away; a list without "Default" throws here and leaves
    // the old one in place.
    const int defaultIndex = IndexOf(DefaultName, names);
    Global<LayerNames>() = {std::move(names), defaultIndex};
}

const std::string& SortingLayer::Name() const
{
    return Global<LayerNames>().names.at(rank + Global<LayerNames>().defaultIndex);
}

void ParseField(std::string_view text, SortingLayer& layer)
{
    layer = SortingLayer(text);
}

} // namespace Engine
