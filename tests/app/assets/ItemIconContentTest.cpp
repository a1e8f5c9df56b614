#include "app/assets/SpriteWaiter.h"
#include "app/ui/widgets/Q7Image.h"
#include "engine/assets/Resources.h"
#include "engine/assets/bundles/AssetBundle.h"
#include "engine/core/Files.h"
#include "engine/core/Strings.h"

#include "enum/item_enum.pb.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

namespace Verant::Pomlet {
namespace {

namespace fs = std::filesystem;

/// The bundles as the build packed them for the sandbox to serve.
fs::path Served()
{
    const fs::path remote = Resources::BuildFolder() / "remote";
    return remote / Files::Read(remote / "manifest/manifest_hash") / "Android";
}

// Every item of the sample world that a reward popup, a list or a cell can show has its picture where the icon loader
// looks for it: a missing one leaves the waiting hourglass in its place for good.
TEST(ItemIconContentTest, EveryItemThatHasAKindOfIconHasItsPicture)
{
    const std::regex row(R"re(id: "([^"]+)"[^\n]*? category: ([a-z_]+))re");
    int checked = 0;
    for (const fs::directory_entry& file :
         fs::recursive_directory_iterator(Resources::BuildFolder() / "sandbox-world/masters/items")) {
        const std::string text = Files::Read(file.path());
        for (auto match = std::sregex_iterator(text.begin(), text.end(), row); match != std::sregex_iterator();
             ++match) {
            const std::string id = (*match)[1];
            ::item_enum::ItemCategory category{};
            ASSERT_TRUE(::item_enum::ItemCategory_Parse((*match)[2], &category)) << id;
            const IconType type = Q7Image::CategoryToType(category);
            if (type == IconType::Unknown)
                continue; // Shown as waiting, as tricks are.
            const auto location = SpriteWaiter::Locate(type, IconSize::L, id);
            ASSERT_TRUE(location) << id;
            const fs::path bundle = Served() / ToLower(location->bundle);
            if (!fs::exists(bundle)) {
                ADD_FAILURE() << id << ": no bundle " << location->bundle;
                continue;
            }
            EXPECT_TRUE(Make<AssetBundle>(BundleArchive(Files::Read(bundle)))->HasAsset(location->asset))
                << id << ": no " << location->asset << " in " << location->bundle;
            ++checked;
        }
    }
    EXPECT_GE(checked, 100);
}

} // namespace
} // namespace Verant::Pomlet
