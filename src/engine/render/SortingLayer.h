#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

/// A named band of the drawing order: everything in a later layer covers everything in an earlier one.
class SortingLayer {
public:
    /// The layer "Default".
    SortingLayer() = default;
    /// Throws `Error` when no layer has that name.
    explicit SortingLayer(std::string_view name);

    /// Names the layers, from back to front; "Default" must be among them. Until then it is the only one.
    static void Define(std::vector<std::string> names);

    const std::string& Name() const;
    /// The place in the order: 0 for "Default", negative behind it.
    int Rank() const { return rank; }

    auto operator<=>(const SortingLayer&) const = default;

private:
    int rank = 0;
};

void ParseField(std::string_view text, SortingLayer& layer);

} // namespace Engine
