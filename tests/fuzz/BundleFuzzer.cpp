// Bundles come from the download server and the disk cache. The input is an archive without its closing hash, which
// the fuzzer adds, so that the runs get past the check and into the fields; it is read raw as well.

#include "engine/assets/bundles/BundleArchive.h"
#include "fuzz/Fuzz.h"

using namespace Engine;

namespace {

void Read(std::string bytes)
{
    const BundleArchive archive(std::move(bytes));
    for (const std::string& path : archive.Paths()) {
        const auto file = archive.Find(path);
        Fuzz::Expect(file && file->data() >= archive.Bytes().data() &&
                         file->data() + file->size() <= archive.Bytes().data() + archive.Bytes().size(),
                     "a file lies inside the archive");
    }
}

} // namespace

FUZZ_INPUT(data, size)
{
    const std::string_view body = Fuzz::Text(data, size);
    Fuzz::Rejecting([&] { Read(std::string(body)); });
    Fuzz::Rejecting([&] { Read(std::string(body).append(Hash128::Of(body).Bytes())); });
    return 0;
}
