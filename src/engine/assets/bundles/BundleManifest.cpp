/*
 * Converts a list of bundles, with their hashes and direct dependencies, to and from a text asset
 * inside a bundle. Both parsing and direct building go through the same adding step, which checks
 * names and refuses duplicates. The list of names keeps the order while the map serves lookups,
 * and the two must hold the same bundles.
 */
#include "engine/assets/bundles/BundleManifest.h"

#include "engine/assets/bundles/BundleArchive.h"
#include "engine/core/Error.h"
#include "engine/core/Files.h"
#include "engine/core/Strings.h"

#include <algorithm>
#include <set>

// The manifest's text has a line for each bundle: its hash, its name and its direct dependencies, between tabs.

namespace Engine {
BundleManifest BundleManifest::FromBundle(const BundleArchive& archive)
{
    const auto text = archive.Find(AssetName);
    if (!text)
        throw Error("The bundle {0} holds no {1}", archive.Name(), AssetName);

    BundleManifest manifest;
    for (const auto& line : Split(*text, "\n")) {
        if (line.empty())
            continue;
        const auto fields = Split(line, "\t");
        const auto hash = Hash128::Parse(fields.front());
        // A line without a tab has a single field and so no name. The number reported counts
        // entries, not lines, as blank lines are skipped.
        if (!hash || fields.size() < 2)
            throw Error("Entry {0} of the bundle manifest is malformed", manifest.names.size() + 1);
        // The fields from the third on are dependencies: a hash, "ui", "fonts" and "shared" list
        // "ui" as needing the other two. With two fields the range is empty.
        manifest.Add(fields[1], *hash, {fields.begin() + 2, fields.end()});
    }
    return manifest;
}

std::string BundleManifest::ToBundle(std::string bundleName) const
{
    std::string text;
    for (const std::string& name : names) {
        const Entry& entry = entries.at(name);
        text += entry.hash.ToString() + '\t' + name;
        for (const std::string& dependency : entry.dependencies)
            text += '\t' + dependency;
        text += '\n';
    }
    return BundleArchive::Pack({std::move(bundleName), {}, {{std::string(AssetName), std::move(text)}}});
}

void BundleManifest::Add(const std::string& name, Hash128 hash, std::vector<std::string> dependencies)
{
    if (!Files::IsSafeRelativePath(name) || !std::ranges::all_of(dependencies, Files::IsSafeRelativePath))
        throw Error("The manifest entry \"{0}\" holds an unsafe bundle name", name);
    // The name joins the ordered list only after this succeeds, so every listed name has an entry,
    // as ToBundle relies on.
    if (!entries.emplace(name, Entry{hash, std::move(dependencies)}).second)
        throw Error("The manifest lists the bundle {0} twice", name);
    names.push_back(name);
}

Hash128 BundleManifest::HashOf(std::string_view name) const
{
    const auto entry = entries.find(name);
    // An unlisted name gives a default hash instead of an error.
    return entry != entries.end() ? entry->second.hash : Hash128();
}

std::vector<std::string> BundleManifest::DependenciesOf(std::string_view name) const
{
    // The list is both the queue and the result of a breadth-first walk. If a needs b and c, b
    // needs d, and c needs a and d, it grows to a, b, c, d and the result is b, c, d. The set of
    // seen names ends cycles.
    std::vector<std::string_view> reached = {name};
    std::set<std::string_view> seen = {name};
    // Goes by index because the list grows inside the loop, which could invalidate iterators.
    for (std::size_t index = 0; index < reached.size(); ++index) {
        const auto entry = entries.find(reached[index]);
        // A dependency that is not listed itself stays in the result but leads no further.
        if (entry == entries.end())
            continue;
        for (const std::string& dependency : entry->second.dependencies) {
            if (seen.insert(dependency).second)
                reached.push_back(dependency);
        }
    }
    return {reached.begin() + 1, reached.end()};
}
} // namespace Engine
