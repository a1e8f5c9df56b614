/*
 * Drives a bounded cache keyed by screen type, first with plain integers, then as the store that
 * hands out screen templates. Keys are registered up front together with a limit; adding past it
 * evicts an entry, and an unregistered key is logged and stores nothing.
 */
#include "support/EngineTest.h"

#include "app/core/Repository.h"
#include "app/core/layer/SubLayerSourceRepository.h"
#include "engine/scene/Template.h"

using namespace Verant::Pomlet;

namespace {

using RepositoryTest = Engine::EngineTest;

} // namespace

TEST_F(RepositoryTest, PastTheLimitANewEntryTakesTheSlotFreedLast)
{
    using enum SubLayerType;
    const std::vector keys{Title, AgreePopup, AssetDownload, CacheClear, InvitePopup, Popup};
    Repository<SubLayerType, int> cache(keys, 2);
    int value = 0;
    for (const SubLayerType key : keys)
        cache.Add(key, ++value);
    // Six keys pass through two slots, leaving the sixth and the third added. Eviction is not by
    // age alone: InvitePopup came fifth and is gone.
    EXPECT_THAT(cache.HeldKeys(), testing::ElementsAre(Popup, AssetDownload));
    EXPECT_EQ(cache.TryGet(Popup), 6);
    EXPECT_FALSE(cache.TryGet(Title));

    // Adding a held key replaces its value, evicting nothing.
    cache.Add(AssetDownload, 30);
    EXPECT_THAT(cache.HeldKeys(), testing::ElementsAre(Popup, AssetDownload));
    EXPECT_EQ(cache.TryGet(AssetDownload), 30);

    cache.Add(Toast, 1);
    EXPECT_FALSE(cache.TryGet(Toast));
    EXPECT_TRUE(WasLogged("Toast : unregistered key."));
    EXPECT_EQ(cache.Count(), 2);
}

TEST_F(RepositoryTest, ScreensAreLoadedOnceAndUnknownOnesGiveNothing)
{
    SubLayerSourceRepository sources;
    sources.AddRepository({SubLayerType::Popup}, 1);
    sources.AddRepository({SubLayerType::Title, SubLayerType::None}, 10);
    const Ref<Engine::Template> popup = sources.Get(SubLayerType::Popup);
    ASSERT_TRUE(popup);
    EXPECT_EQ(sources.Get(SubLayerType::Popup).Get(), popup.Get());

    // None is registered but has no resource, while Toast is in no repository, hence two messages
    // for the same empty result.
    EXPECT_FALSE(sources.Get(SubLayerType::None));
    EXPECT_TRUE(WasLogged("None : not found resource."));
    EXPECT_FALSE(sources.Get(SubLayerType::Toast));
    EXPECT_TRUE(WasLogged("Toast : unregistered key."));
}

TEST_F(RepositoryTest, AnEvictedScreenLeavesTheResourcesUnlessItIsStillHeld)
{
    SubLayerSourceRepository sources;
    sources.AddRepository({SubLayerType::Popup, SubLayerType::Toast}, 1);
    // Held weakly, so that the test itself does not keep the template loaded.
    Engine::Weak<Engine::Template> popup = sources.Get(SubLayerType::Popup);
    ASSERT_TRUE(popup);
    const Ref<Engine::Template> toast = sources.Get(SubLayerType::Toast);
    EXPECT_FALSE(popup.Lock());

    // One that someone still holds stays loaded, and comes back as the same.
    const Ref<Engine::Template> held = sources.Get(SubLayerType::Popup);
    // With a limit of 1, loading Toast pushes Popup out again.
    EXPECT_TRUE(sources.Get(SubLayerType::Toast));
    EXPECT_EQ(sources.Get(SubLayerType::Popup).Get(), held.Get());
}
