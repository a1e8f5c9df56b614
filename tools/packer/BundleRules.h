#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Packer {
/// What the `_bundles.xml` files of a content tree say. Every path here is from the root of that tree.
struct BundleRules {
    static constexpr std::string_view FileName = "_bundles.xml";

    /// Makes a further file from each file that matches.
    struct Copy {
        std::string from;
        std::string to;
        std::string frame; ///< A text that the copy is put into, or empty.
    };

    struct Dependency {
        std::string bundles;
        std::string on;
    };

    /// Adds the rules of the file at `path`. Throws an Error that names the file and the line of a mistake.
    void Read(const std::string& path, std::string_view text);

    std::vector<std::string> singles; ///< Files that are bundles of their own.
    std::vector<Copy> copies;
    std::vector<Dependency> dependencies;
};
} // namespace Packer
