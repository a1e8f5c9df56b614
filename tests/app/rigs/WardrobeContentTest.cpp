#include "app/rigs/item/AvatarItem.h"
#include "engine/assets/Resources.h"
#include "engine/assets/bundles/AssetBundle.h"
#include "engine/core/Files.h"
#include "engine/core/Format.h"
#include "engine/core/Strings.h"
#include "engine/render/Bitmap.h"
#include "engine/scene/Template.h"
#include "support/EngineTest.h"

namespace Verant::Pomlet {

namespace {

const std::filesystem::path& Served()
{
    static const std::filesystem::path served = [] {
        const auto remote = Resources::BuildFolder() / "remote";
        return remote / Files::Read(remote / "manifest/manifest_hash") / "Android";
    }();
    return served;
}

Ref<AssetBundle> Bundle(const std::string& name)
{
    return Make<AssetBundle>(BundleArchive(Files::Read(Served() / ToLower(name))));
}

/// Every avatar item that the build packed, by id in lower case as bundles keep their paths.
std::vector<std::string> PackedItemIds()
{
    std::vector<std::string> ids;
    for (const auto& series : std::filesystem::directory_iterator(Served() / "fashion/items"))
        for (const auto& item : std::filesystem::directory_iterator(series.path()))
            for (const std::string& path :
                 Bundle("fashion/items/" + series.path().filename().string() + "/" + item.path().filename().string())
                     ->AssetPaths())
                if (path.ends_with(".xml"))
                    ids.push_back(std::filesystem::path(path).stem().string());
    std::ranges::sort(ids);
    return ids;
}

} // namespace

class WardrobeContentTest : public EngineTest {};

// Each item loads as a worn item, and its icon in the thumbnails' bundle draws it; their sheet is saved to be seen.
TEST_F(WardrobeContentTest, EveryItemLoadsAndHasAnIconDrawnFromItsOwnArt)
{
    const std::vector<std::string> ids = PackedItemIds();
    ASSERT_GE(ids.size(), 20u);
    constexpr int Side = 128;
    constexpr int Columns = 6;
    Bitmap sheet(Side * Columns, Side * ((static_cast<int>(ids.size()) + Columns - 1) / Columns),
                 Rgba8{255, 248, 236, 255});
    for (std::size_t index = 0; index < ids.size(); ++index) {
        const std::string& id = ids[index];
        const std::string series = id.substr(0, id.find('-', id.find('-') + 1));
        const Ref<AssetBundle> item = Bundle(Format("fashion/items/{0}/{1}", series, id));
        const Ref<Template> itemTemplate = item->LoadAsset<Template>(id);
        ASSERT_TRUE(itemTemplate) << id;
        // The name keeps its case: it is the worn item's id.
        EXPECT_EQ(ToLower(itemTemplate->Name()), id);
        EXPECT_TRUE(itemTemplate->Name().ends_with("-F")) << itemTemplate->Name();
        const auto worn = Make<AvatarItem>(itemTemplate->Instantiate(), id);
        EXPECT_FALSE(worn->CachedSpriteMeshes().empty()) << id;
        worn->RootObject()->Destroy();

        const std::optional<std::string> icon = Bundle("fashion/thumbs/" + series)->Read(ToLower(id) + "_l.svg");
        ASSERT_TRUE(icon) << id;
        const Bitmap picture = Bitmap::FromSvg(*icon, Side, Side);
        int inked = 0;
        for (int y = 0; y < Side; ++y)
            for (int x = 0; x < Side; ++x) {
                const Rgba8 pixel = picture.At(x, y);
                inked += pixel.a > 128;
                if (pixel.a > 0) {
                    Rgba8& under = sheet.At(static_cast<int>(index % Columns) * Side + x,
                                            static_cast<int>(index / Columns) * Side + y);
                    const float a = pixel.a / 255.0f;
                    under = {static_cast<std::uint8_t>(under.r + (pixel.r - under.r) * a),
                             static_cast<std::uint8_t>(under.g + (pixel.g - under.g) * a),
                             static_cast<std::uint8_t>(under.b + (pixel.b - under.b) * a), 255};
                }
            }
        EXPECT_GT(inked, Side * Side / 25) << id << "'s icon is almost empty";
    }
    Files::Write(Resources::BuildFolder().parent_path() / "screenshots" / "WardrobeContentTest" / "icons.png",
                 sheet.EncodePng());
}

} // namespace Verant::Pomlet

namespace Verant::Pomlet {

// A small creature that comes with an island item stands on its ground in its own art; its icon, drawn into the
// thumbnails' frame, shows the whole creature, not cut off at the frame's edges.
TEST_F(WardrobeContentTest, TheIslandItemsSmallCreaturesShowWholeInTheirIcons)
{
    constexpr int Side = 128;
    constexpr int ArtAlpha = 32;
    int creatures = 0;
    for (const auto& series : std::filesystem::directory_iterator(Resources::ContentFolder() / "remote/pot/items")) {
        for (const auto& item : std::filesystem::directory_iterator(series.path())) {
            // A creature's item is a folder: its rig, its art and its clips.
            if (!item.is_directory())
                continue;
            const std::string id = ToLower(item.path().filename().string());
            const std::optional<std::string> icon =
                Bundle("pot/thumbs/" + ToLower(series.path().filename().string()))->Read(id + "_l.svg");
            ASSERT_TRUE(icon) << id;
            const Bitmap picture = Bitmap::FromSvg(*icon, Side, Side);
            int onTheEdges = 0;
            for (int index = 0; index < Side; ++index)
                for (const auto [x, y] : {std::pair{index, 0}, {index, Side - 1}, {0, index}, {Side - 1, index}})
                    onTheEdges += picture.At(x, y).a >= ArtAlpha ? 1 : 0;
            EXPECT_EQ(onTheEdges, 0) << id << " is cut off by its icon's frame";
            ++creatures;
        }
    }
    EXPECT_GE(creatures, 2);
}

} // namespace Verant::Pomlet
