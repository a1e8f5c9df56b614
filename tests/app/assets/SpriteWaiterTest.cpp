/*
 * Covers the two halves of the icon waiter: the mapping from kind, size and id to a bundle, an
 * asset and a cache key, which needs no engine, and the cache of small icons, which is filled by
 * hand here so that no bundle is loaded.
 */
#include "app/assets/SpriteWaiter.h"
#include "engine/assets/Resources.h"
#include "engine/render/Sprite.h"
#include "support/EngineTest.h"

namespace Verant::Pomlet {
namespace {

struct IconCase {
    IconType type;
    IconSize size;
    std::string id;
    std::string bundle; ///< Empty when no icon is asked for.
    std::string asset;
    std::string cacheKey;
};

TEST(SpriteWaiterTest, EachKindOfIconLiesInItsOwnBundle)
{
    // The bundle comes from the front of the id, as 1000-1 from 1000-1-001-F, or from the whole id
    // in lower case for medicine. Sizes that share an asset share a key, but the two pomlet
    // thumbnails differ and still have the same key. For ProfDeco, 0006-2-9-FN is looked up as
    // 0006-1-1-FN.
    const std::vector<IconCase> cases = {
        {IconType::Fashion, IconSize::L, "1000-1-001-F", "fashion/thumbs/1000-1", "1000-1-001-F_l", "1000-1-001-F"},
        {IconType::Fashion, IconSize::S, "1000-1-001-F", "fashion/thumbs/1000-1", "1000-1-001-F_l", "1000-1-001-F"},
        {IconType::IslandNoBg, IconSize::M, "4000-1-001-P", "pot/thumbs/4000-1", "4000-1-001-P_i", "4000-1-001-P_i"},
        {IconType::Food, IconSize::S, "8000-1-001-FO", "food/thumbs/8000-1", "8000-1-001-FO_l", "8000-1-001-FO"},
        {IconType::Medicine, IconSize::S, "9000-1-001-M", "medicine/thumbs/9000-1-001-m", "9000-1-001-M_os",
         "9000-1-001-M_os"},
        {IconType::MedicineSilhouette, IconSize::L, "9000-1-001-M", "medicinesilhouette/thumbs/9000-1-001-m",
         "9000-1-001-M_sl", "9000-1-001-M_sl"},
        {IconType::Medicine, IconSize::M, "9000-1-001-M", "", "", ""},
        {IconType::Pomlet, IconSize::S, "1-1-1", "pomlet/thumbnail/1-1-1", "thumbnail", "1-1-1"},
        {IconType::Pomlet, IconSize::L, "1-1-1", "pomlet/thumbnail/1-1-1", "thumbnail_l", "1-1-1"},
        {IconType::Pomlet, IconSize::S, "1-1-1-1", "", "", ""},
        {IconType::ProfDeco, IconSize::M, "0006-2-9-FN", "system/thumbs/0006-1", "0006-1-1-FN_l", "0006-1-1-FN_l"},
        {IconType::System, IconSize::S, "1-2-3", "", "", ""},
        {IconType::Unknown, IconSize::S, "1000-1-001-F", "", "", ""},
    };
    for (const IconCase& icon : cases) {
        const auto location = SpriteWaiter::Locate(icon.type, icon.size, icon.id);
        if (icon.bundle.empty()) {
            EXPECT_FALSE(location) << icon.id;
            continue;
        }
        // Stops the test here, as the lines below read through the location.
        ASSERT_TRUE(location) << icon.id;
        EXPECT_EQ(location->bundle, icon.bundle);
        EXPECT_EQ(location->asset, icon.asset);
        EXPECT_EQ(location->cacheKey, icon.cacheKey);
    }
}

struct SpriteCacheTest : EngineTest {
    // Expects the answer inside Subscribe, without running the engine. The flag tells an answer of
    // null from no answer at all.
    Ref<Sprite> AnswerAtOnce(IconType type, std::string_view id)
    {
        Ref<Sprite> answer;
        bool answered = false;
        waiter->LoadIconAsync(type, IconSize::S, id).Subscribe(this, [&](const Ref<Sprite>& sprite) {
            answer = sprite;
            answered = true;
        });
        EXPECT_TRUE(answered) << id;
        return answer;
    }

    Ref<SpriteWaiter> waiter = Make<SpriteWaiter>();
};

TEST_F(SpriteCacheTest, SmallIconsAreKeptUntilTheCachesAreRemoved)
{
    const Ref<Sprite> apple = Resources::Load<Sprite>("emoji:🍎");
    waiter->SetCache(IconSize::S, "8000-1-001-FO", apple);
    waiter->SetCache(IconSize::L, "8000-1-001-FO", apple); // Large ones are never kept.
    EXPECT_EQ(AnswerAtOnce(IconType::Food, "8000-1-001-FO"), apple);
    EXPECT_EQ(waiter->GetCache(IconSize::L), nullptr);
    // The kind is checked before the cache: the id is cached, yet an unknown kind yields null.
    EXPECT_FALSE(AnswerAtOnce(IconType::Unknown, "8000-1-001-FO"));
    EXPECT_FALSE(AnswerAtOnce(IconType::Food, "8000-1-FO"));

    // Compressing empties the small cache but leaves it in use, so the next icon is kept again.
    waiter->Compress();
    ASSERT_NE(waiter->GetCache(IconSize::S), nullptr);
    EXPECT_TRUE(waiter->GetCache(IconSize::S)->empty());
    waiter->SetCache(IconSize::S, "x", apple);
    EXPECT_EQ(waiter->GetCache(IconSize::S)->size(), 1U);

    // Clearing removes the cache itself; an icon set afterwards is dropped, and there is no cache
    // to return.
    waiter->Clear();
    waiter->SetCache(IconSize::S, "x", apple);
    EXPECT_EQ(waiter->GetCache(IconSize::S), nullptr);
}

} // namespace
} // namespace Verant::Pomlet
