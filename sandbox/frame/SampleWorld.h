#pragma once

#include "sandbox/frame/Messages.h"

#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace Sandbox {

/// The sample data: text-format messages in `.txtpb` files, each opening with `# proto-message: package.Type`.
/// The files of one type in one folder are merged in name order, so a feature adds rows by adding a file.
class SampleWorld {
public:
    explicit SampleWorld(const std::filesystem::path& root);

    /// The merged message of that type in a folder; empty when no file has it. Changes last until the server ends.
    /// A file that does not parse throws an error that names it and the line.
    Message& Get(const std::string& folder, const Message& prototype);

    /// The message of `base` with that of `over` merged onto it, as if the files of `over` stood last in `base`: its
    /// rows are added and its fields that are set replace those of `base`. Made once, when first asked for.
    Message& Merged(const std::string& base, const std::string& over, const Message& prototype);

    /// Whether `Get` has anything to give.
    bool Has(const std::string& folder, const Message& prototype) const;

    /// The names of the folders directly inside a folder, in order.
    std::vector<std::string> Subfolders(const std::string& folder) const;

    /// Reads every file now rather than on first use.
    void Validate();

private:
    struct Entry {
        std::vector<std::filesystem::path> files;
        std::unique_ptr<Message> message;
    };

    std::filesystem::path root;
    /// By folder and type name.
    std::map<std::pair<std::string, std::string>, Entry> entries;
    /// By the folders, base and over, and the type name.
    std::map<std::tuple<std::string, std::string, std::string>, std::unique_ptr<Message>> merged;
};

} // namespace Sandbox
