#include "engine/assets/bundles/BundleArchive.h"

#include "engine/core/Error.h"
#include "engine/core/Files.h"

#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>

namespace Engine {
namespace {
static_assert(std::endian::native == std::endian::little);

constexpr std::string_view Magic = "BNDL";
constexpr std::uint32_t FormatVersion = 1;

void AppendNumber(std::string& output, std::size_t number)
{
    if (number > std::numeric_limits<std::uint32_t>::max())
        throw Error("{0} is too large for a bundle", number);
    const auto bytes = std::bit_cast<std::array<char, sizeof(std::uint32_t)>>(static_cast<std::uint32_t>(number));
    output.append(bytes.data(), bytes.size());
}

void AppendRun(std::string& output, std::string_view bytes)
{
    AppendNumber(output, bytes.size());
    output += bytes;
}

/// Takes the archive's fields off its front, never past its end.
class FieldReader {
public:
    explicit FieldReader(std::string_view bytes) : rest(bytes) {}

    bool AtEnd() const { return rest.empty(); }

    std::uint32_t Number()
    {
        std::uint32_t number = 0;
        std::memcpy(&number, Take(sizeof number).data(), sizeof number);
        return number;
    }

    std::string_view Run() { return Take(Number()); }

    std::string SafePath()
    {
        const std::string_view path = Run();
        if (!Files::IsSafeRelativePath(path))
            throw Error("The bundle holds an unsafe path");
        return std::string(path);
    }

private:
    std::string_view Take(std::size_t size)
    {
        if (size > rest.size())
            throw Error("The bundle ends inside one of its entries");
        const std::string_view taken = rest.substr(0, size);
        rest.remove_prefix(size);
        return taken;
    }

    std::string_view rest;
};
} // namespace

std::string BundleArchive::Pack(const BundleContent& content)
{
    std::string output(Magic);
    AppendNumber(output, FormatVersion);
    AppendRun(output, content.name);
    AppendNumber(output, content.dependencies.size());
    for (const std::string& dependency : content.dependencies)
        AppendRun(output, dependency);
    AppendNumber(output, content.files.size());
    for (const auto& [path, file] : content.files) {
        AppendRun(output, path);
        AppendRun(output, file);
    }
    output += Hash128::Of(output).Bytes();
    return output;
}

BundleArchive::BundleArchive(std::string archiveBytes) : bytes(std::move(archiveBytes))
{
    if (!bytes.starts_with(Magic) || bytes.size() < Magic.size() + Hash128::Size)
        throw Error("The data is not a bundle");
    const std::string_view body = Bytes().substr(0, bytes.size() - Hash128::Size);
    hash = Hash128::Of(body);
    if (!bytes.ends_with(hash.Bytes()))
        throw Error("The bundle is cut or damaged");

    FieldReader reader(body.substr(Magic.size()));
    if (const std::uint32_t version = reader.Number(); version != FormatVersion)
        throw Error("The bundle has the unknown format {0}", version);
    name = reader.SafePath();
    for (std::uint32_t left = reader.Number(); left > 0; --left)
        dependencies.push_back(reader.SafePath());
    for (std::uint32_t left = reader.Number(); left > 0; --left) {
        std::string path = reader.SafePath();
        const std::string_view file = reader.Run();
        files[std::move(path)] = {static_cast<std::size_t>(file.data() - bytes.data()), file.size()};
    }
    if (!reader.AtEnd())
        throw Error("The bundle goes on after its last entry");
}

std::vector<std::string> BundleArchive::Paths() const
{
    std::vector<std::string> paths;
    for (const auto& [path, range] : files)
        paths.push_back(path);
    return paths;
}

std::optional<std::string_view> BundleArchive::Find(std::string_view path) const
{
    const auto file = files.find(path);
    if (file == files.end())
        return std::nullopt;
    return Bytes().substr(file->second.offset, file->second.size);
}
} // namespace Engine
