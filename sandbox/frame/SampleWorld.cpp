/*
 * Indexes the sample files by folder and type name when constructed, reading just the first line
 * of each, and parses a folder's files once Get first asks for them. Get keeps the merged message
 * in its entry and returns a reference to it, so its callers share one object. Merged builds on
 * Get but keeps its results in a map of their own. Validate goes through Get too, so what it
 * parses stays loaded.
 */
#include "sandbox/frame/SampleWorld.h"

#include "engine/core/Files.h"

#include <fmt/format.h>
#include <google/protobuf/io/tokenizer.h>
#include <google/protobuf/text_format.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace Sandbox {

namespace {

namespace fs = std::filesystem;
namespace protobuf = google::protobuf;

constexpr std::string_view TypeHeader = "# proto-message: ";

struct FirstError : protobuf::io::ErrorCollector {
    void AddError(int line, int, const std::string& message) override
    {
        if (text.empty())
            text = fmt::format("{}: {}", line + 1, message);
    }

    std::string text;
};

std::string TypeNameOf(const fs::path& file)
{
    std::ifstream stream(file);
    std::string line;
    if (!std::getline(stream, line) || !line.starts_with(TypeHeader))
        throw std::runtime_error(fmt::format("{}:1: expected \"{}package.Type\"", file.string(), TypeHeader));
    return line.substr(TypeHeader.size());
}

void MergeFile(const fs::path& file, Message& message)
{
    FirstError error;
    protobuf::TextFormat::Parser parser;
    parser.RecordErrorsTo(&error);
    // Merging lets a later file set a singular field again, where a plain parse would clear the
    // message first. The type header can stay in the text, since text format reads "#" as a
    // comment.
    if (!parser.MergeFromString(Engine::Files::Read(file), &message))
        throw std::runtime_error(file.string() + ":" + error.text);
}

} // namespace

SampleWorld::SampleWorld(const fs::path& rootFolder) : root(fs::canonical(rootFolder))
{
    // A file billing/store/a.txtpb under the root gets the folder "billing/store", and one
    // directly in the root gets ".".
    for (const fs::path& file : fs::recursive_directory_iterator(root)) {
        if (file.extension() == ".txtpb")
            entries[{file.parent_path().lexically_relative(root).string(), TypeNameOf(file)}].files.push_back(file);
    }
}

Message& SampleWorld::Get(const std::string& folder, const Message& prototype)
{
    // Adds an entry even where no file has the type, so that changes to an empty message are kept
    // too.
    Entry& entry = entries[{folder, prototype.GetTypeName()}];
    if (!entry.message) {
        auto message = NewLike(prototype);
        // Directory iteration has no set order, and the last file to set a singular field wins.
        std::ranges::sort(entry.files);
        for (const fs::path& file : entry.files)
            MergeFile(file, *message);
        // Stored only after every file has parsed: after a throw, the next call tries again.
        entry.message = std::move(message);
    }
    return *entry.message;
}

Message& SampleWorld::Merged(const std::string& base, const std::string& over, const Message& prototype)
{
    std::unique_ptr<Message>& message = merged[{base, over, prototype.GetTypeName()}];
    if (!message) {
        message = NewLike(prototype);
        // A copy, so changes to the merged message leave that of `base` alone, and later changes
        // to `base` do not reach it.
        message->CopyFrom(Get(base, prototype));
        message->MergeFrom(Get(over, prototype));
    }
    return *message;
}

bool SampleWorld::Has(const std::string& folder, const Message& prototype) const
{
    const auto found = entries.find({folder, prototype.GetTypeName()});
    if (found == entries.end())
        return false;
    const Entry& entry = found->second;
    // Files count without being parsed. An entry that Get made without files counts once its
    // message holds something.
    return !entry.files.empty() || (entry.message && entry.message->ByteSizeLong() > 0);
}

std::vector<std::string> SampleWorld::Subfolders(const std::string& folder) const
{
    std::vector<std::string> names;
    // Takes the error of opening a folder that does not exist, which then gives an empty list
    // instead of a throw.
    std::error_code missing;
    for (const fs::directory_entry& entry : fs::directory_iterator(root / folder, missing)) {
        if (entry.is_directory())
            names.push_back(entry.path().filename());
    }
    std::ranges::sort(names);
    return names;
}

void SampleWorld::Validate()
{
    for (const auto& [id, entry] : entries) {
        const auto& [folder, typeName] = id;
        const auto* type = protobuf::DescriptorPool::generated_pool()->FindMessageTypeByName(typeName);
        if (!type)
            throw std::runtime_error(fmt::format("{}:1: no message {}", entry.files.front().string(), typeName));
        Get(folder, *protobuf::MessageFactory::generated_factory()->GetPrototype(type));
    }
}

} // namespace Sandbox
