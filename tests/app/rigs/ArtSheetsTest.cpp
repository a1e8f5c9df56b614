#include "engine/assets/FolderSource.h"
#include "engine/assets/Resources.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Sprite.h"
#include "support/EngineTest.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

using namespace Engine;

namespace {

class ArtSheetsTest : public EngineTest {};

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

/// Whether the picture has ink on its outermost pixels. A part trimmed to its ink has a clear border all round
/// unless its ink goes on beyond its sheet.
bool InkOnTheEdge(const Bitmap& picture)
{
    const auto inked = [&](int x, int y) { return picture.At(x, y).a >= 128; };
    for (int x = 0; x < picture.Width(); ++x)
        if (inked(x, 0) || inked(x, picture.Height() - 1))
            return true;
    for (int y = 0; y < picture.Height(); ++y)
        if (inked(0, y) || inked(picture.Width() - 1, y))
            return true;
    return false;
}

} // namespace

/// A part of a picture that is trimmed to its ink, such as a creature's wing or an item's icon, is looked for within
/// the whole sheet it is drawn on. One that reaches beyond the sheet is cut straight off at its edge, as the wing tips
/// of a wide creature once were on the dressing stage: its own picture then has ink along its outermost pixels on that
/// side.
TEST_F(ArtSheetsTest, NoPartOfAShippedPictureReachesBeyondTheSheetItIsDrawnOn)
{
    const std::filesystem::path folder = Resources::ContentFolder() / "remote";
    const auto art = Make<FolderSource>(std::vector{folder});
    // The parts trimmed to their ink are the symbols without a view of their own.
    static const std::regex Symbol(R"re(<symbol\s+id="([^"]+)"([^>]*)>)re");
    int parts = 0;
    for (const auto& file : std::filesystem::recursive_directory_iterator(folder)) {
        if (file.path().extension() != ".svg")
            continue;
        const std::string name = std::filesystem::relative(file.path(), folder).string();
        const std::string text = ReadAll(file.path());
        for (auto match = std::sregex_iterator(text.begin(), text.end(), Symbol); match != std::sregex_iterator();
             ++match) {
            if ((*match)[2].str().find("viewBox") != std::string::npos)
                continue;
            const std::string part = name + "#" + (*match)[1].str();
            // A backdrop that spans its sheet from side to side, as it is meant to.
            if (part == "pot/items/3002-1/3002-1-100-P.svg#sky")
                continue;
            // Large sheets are looked at smaller: a cut shows at any size.
            const Ref<Sprite> sprite = art->Load<Sprite>(part);
            const float scale = std::min(1.0f, 512 / std::max(sprite->Size().x, sprite->Size().y));
            EXPECT_FALSE(InkOnTheEdge(sprite->Rasterize(scale))) << part;
            ++parts;
        }
    }
    EXPECT_GT(parts, 100);
}
