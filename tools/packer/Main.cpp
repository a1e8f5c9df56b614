#include "engine/assets/Resources.h"
#include "engine/assets/bundles/BundlePublisher.h"
#include "packer/ContentTree.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

namespace {
using namespace Engine;

/// Points the folder that the client looks in for the bundles that ship with it at the version just packed.
void LinkShippedVersion(const Files::Path& output, const std::string& version)
{
    const Files::Path alias = output / Resources::ShippedBundleAlias;
    std::error_code ignored;
    if (std::filesystem::read_symlink(alias, ignored) == version)
        return;
    std::filesystem::remove(alias, ignored);
    std::filesystem::create_directory_symlink(version, alias);
}

/// Packs unless neither the content nor this program has changed since the last time.
void Pack(const std::vector<Files::Path>& sources, const Files::Path& output, const PublishOptions& options)
{
    const Packer::ContentTree tree(sources);
    const Files::Path stampFile = output / ".packed";
    const auto programTime = std::filesystem::last_write_time("/proc/self/exe").time_since_epoch().count();

    // No trace of a password is left in the served tree, so an encrypted set is always packed anew.
    const std::string stamp = options.password.empty() ? fmt::format("{} {}", tree.Fingerprint(), programTime) : "";
    if (!stamp.empty() && Files::TryRead(stampFile) == stamp) {
        if (const auto version = Files::TryRead(output / "manifest" / "manifest_hash"))
            LinkShippedVersion(output, *version);
        return;
    }

    Files::Remove(stampFile);
    LinkShippedVersion(output, PublishBundles(tree.CollectBundles(), output, options));
    Files::Write(stampFile, stamp, Files::WriteMode::Cache);
}
} // namespace

int main(int argumentCount, char** arguments)
{
    std::vector<Files::Path> sources;
    Files::Path output;
    PublishOptions options;

    CLI::App command("Packs content into bundles, laid out as the asset server serves them.");
    command.add_option("sources", sources, "Content folders, laid over each other")->required();
    command.add_option("-o,--output", output, "The folder to serve")->required();
    command.footer("With POMLET_ASSET_PASSWORD set, an encrypted copy of the set is written too.");
    CLI11_PARSE(command, argumentCount, arguments);
    if (const char* password = std::getenv("POMLET_ASSET_PASSWORD"))
        options.password = password;

    try {
        Pack(sources, output, options);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "pomlet-packer: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
