/*
 * Lays source folders over each other and sorts their files into named bundles with dependencies.
 * The constructor only records which file stands behind each relative path; CollectBundles reads
 * them, gathers the rules, makes the copies, drops the private files and assigns the rest to
 * bundles. That order matters: copies may draw on private files, and bundle folders are worked out
 * from shipped files alone. Rules apply in the order of their files' paths, because places is
 * sorted.
 */
#include "packer/ContentTree.h"

#include "engine/core/Error.h"
#include "engine/core/Strings.h"
#include "packer/BundleRules.h"
#include "packer/PathPattern.h"

#include <algorithm>
#include <fmt/format.h>
#include <set>

namespace Packer {
namespace {
using namespace Engine;

/// Bytes by path from the root of the tree.
using FileSet = std::map<std::string, std::string>;

/// Notes, the synthesiser's sources and whatever begins with an underscore or a dot are for authors only.
bool IsShipped(const Files::Path& path)
{
    const auto isPrivate = [](const Files::Path& part) {
        return part.native().starts_with('_') || part.native().starts_with('.');
    };
    return path.extension() != ".md" && path.extension() != ".sound" && std::ranges::none_of(path, isPrivate);
}

/// What lies between the opening and the closing tag of an XML document's root.
std::string_view InsideRootElement(std::string_view document)
{
    std::size_t open = document.find('<');
    // Steps over the XML declaration and a doctype, whose second character is a question or
    // exclamation mark.
    while (open != std::string_view::npos && document.find_first_of("?!", open) == open + 1)
        open = document.find('<', open + 1);
    const std::size_t start = document.find('>', open);
    const std::size_t end = document.rfind("</");
    // A self-closing root has no closing tag and counts as empty.
    if (start == std::string_view::npos || end == std::string_view::npos || end < start)
        return {};
    return document.substr(start + 1, end - start - 1);
}

std::string MakeCopy(const BundleRules::Copy& rule, const std::string& original, const Captures& captures,
                     const FileSet& files)
{
    if (rule.frame.empty())
        return original;
    const auto frame = files.find(rule.frame);
    if (frame == files.end())
        throw Error("The frame {0} does not exist", rule.frame);
    // The captures go in before the content, so that a $1 in the original's own text stays as it
    // is.
    return ReplaceAll(Substitute(frame->second, captures), "$content", InsideRootElement(original));
}

/// A file that an author wrote wins over a copy, and an earlier rule over a later one.
void ApplyCopy(const BundleRules::Copy& rule, FileSet& files)
{
    // Copies are gathered apart, so a rule does not match its own output, though later rules do
    // see it. Both emplace and merge keep the entry that is already there, which decides who wins.
    FileSet copies;
    for (const auto& [path, bytes] : files) {
        const auto captures = Match(rule.from, path);
        if (captures && path != rule.frame)
            copies.emplace(Substitute(rule.to, *captures), MakeCopy(rule, bytes, *captures, files));
    }
    files.merge(copies);
}

bool IsSingle(const std::string& path, const BundleRules& rules)
{
    return std::ranges::any_of(rules.singles, [&](const auto& pattern) { return Match(pattern, path).has_value(); });
}

/// The folders that hold a file which is not a bundle of its own.
std::set<Files::Path> BundleFolders(const FileSet& files, const BundleRules& rules)
{
    std::set<Files::Path> folders;
    for (const auto& [path, bytes] : files) {
        if (!IsSingle(path, rules))
            folders.insert(Files::Path(path).parent_path());
    }
    return folders;
}

struct Placement {
    Files::Path bundle;
    Files::Path pathInBundle;
};

// A single gets a bundle named after its path without the extension: ui/logo.png lands in ui/logo
// as logo.png. Another file goes to the outermost bundle folder above it, so if ui and ui/icons
// both hold files directly, ui/icons/a.png lands in ui as icons/a.png. A file in the root finds no
// folder and throws.
Placement Place(const Files::Path& file, const BundleRules& rules, const std::set<Files::Path>& bundleFolders)
{
    if (IsSingle(file.string(), rules))
        return {file.parent_path() / file.stem(), file.filename()};
    Files::Path folder;
    for (const Files::Path& part : file.parent_path()) {
        folder /= part;
        if (bundleFolders.contains(folder))
            return {folder, file.lexically_relative(folder)};
    }
    throw Error("{0} is in no bundle: move it into a folder", file.string());
}

std::vector<std::string> DependenciesOf(const std::string& bundle, const BundleRules& rules)
{
    std::set<std::string> dependencies;
    for (const auto& rule : rules.dependencies) {
        // Bundle names are in lower case by now, so the patterns must be too.
        if (const auto captures = Match(ToLower(rule.bundles), bundle))
            dependencies.insert(Substitute(ToLower(rule.on), *captures));
    }
    // A wide pattern may match the very bundle it points to, which must not depend on itself.
    dependencies.erase(bundle);
    return {dependencies.begin(), dependencies.end()};
}

std::vector<BundleContent> SortIntoBundles(FileSet files, const BundleRules& rules)
{
    const std::set<Files::Path> bundleFolders = BundleFolders(files, rules);
    std::map<std::string, FileSet> filesByBundle;
    for (auto& [path, bytes] : files) {
        const auto [bundle, pathInBundle] = Place(path, rules, bundleFolders);
        // Folders that differ only in case share a bundle, and a single may share one with a
        // folder, so two files can claim one path.
        if (!filesByBundle[ToLower(bundle.string())].emplace(pathInBundle.string(), std::move(bytes)).second)
            throw Error("{0} and another file get the same path in the bundle {1}", path, bundle.string());
    }

    std::vector<BundleContent> bundles;
    bundles.reserve(filesByBundle.size());
    for (auto& [name, content] : filesByBundle)
        bundles.push_back({name, DependenciesOf(name, rules), std::move(content)});
    return bundles;
}
} // namespace

ContentTree::ContentTree(std::span<const Files::Path> folders)
{
    for (const Files::Path& folder : folders) {
        std::error_code ignored;
        // The error code covers opening the folder; an error later in the walk still throws.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ignored)) {
            // A later folder replaces a file at the same relative path, rules files included.
            if (entry.is_regular_file())
                places[entry.path().lexically_relative(folder).string()] = entry.path();
        }
    }
}

std::string ContentTree::Fingerprint() const
{
    std::string listing;
    for (const auto& [path, place] : places)
        listing += fmt::format("{} {} {}\n", path, file_size(place), last_write_time(place).time_since_epoch().count());
    return Hash128::Of(listing).ToString();
}

std::vector<BundleContent> ContentTree::CollectBundles() const
{
    FileSet files;
    BundleRules rules;
    for (const auto& [path, place] : places) {
        if (place.filename() == BundleRules::FileName)
            rules.Read(path, Files::Read(place));
        else
            files[path] = Files::Read(place);
    }

    for (const BundleRules::Copy& rule : rules.copies)
        ApplyCopy(rule, files);
    std::erase_if(files, [](const auto& file) { return !IsShipped(file.first); });
    return SortIntoBundles(std::move(files), rules);
}
} // namespace Packer
