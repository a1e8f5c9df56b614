// Manifests come from the download server: the bundle list, and the size and checksum lists beside it. The first byte
// of the input picks the reader; the rest is the manifest's text.

#include "engine/assets/bundles/BundleArchive.h"
#include "engine/assets/bundles/BundleManifest.h"
#include "framework/assets/BundleManifests.h"
#include "fuzz/Fuzz.h"

#include <algorithm>

using namespace Engine;

namespace {

void ReadBundleList(std::string_view text)
{
    const BundleArchive archive(
        BundleArchive::Pack({"manifest", {}, {{std::string(BundleManifest::AssetName), std::string(text)}}}));
    const BundleManifest manifest = BundleManifest::FromBundle(archive);
    for (const std::string& name : manifest.Names()) {
        const std::vector<std::string> needed = manifest.DependenciesOf(name);
        Fuzz::Expect(std::ranges::find(needed, name) == needed.end(), "a bundle does not need itself");
    }
}

} // namespace

FUZZ_INPUT(data, size)
{
    if (size == 0)
        return 0;
    const std::string_view text = Fuzz::Text(data + 1, size - 1);
    Fuzz::Rejecting([&] {
        switch (data[0] % 4) {
        case 0:
            ReadBundleList(text);
            break;
        case 1:
            Trellis::AssetBundleSizeManifest::Parse(text).GetSize("a");
            break;
        case 2:
            Trellis::AssetBundleCrcManifest::Parse(text).GetCrc("a");
            break;
        default:
            ReadBundleList(Trellis::ManifestHelper::DecodeText(std::string(text)));
        }
    });
    return 0;
}
