/*
 * Checks the order in which a SceneHandler drives its scenes through switches, additive loads,
 * cancelled loads and application events. Small scene files carry a DiaryScene, which writes a
 * line into one shared Diary for each call it receives. A test acts on the handler, then takes the
 * lines with Lines() and compares them, so lines left from the set-up have to be thrown away
 * first. The last test turns to the list of nodes that outlive a switch.
 */
#include "framework/scene/SceneHandler.h"

#include "framework/scene/DontDestroyObjectList.h"

#include "engine/assets/FolderSource.h"
#include "engine/assets/Resources.h"
#include "engine/async/TaskCompletionSource.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Scenes.h"
#include "support/EngineTest.h"

namespace Trellis {

namespace {

/// What every scene writes down as it is driven.
struct Diary : Object {
    std::vector<std::string> lines;
    /// While set, a scene's load waits for the answer.
    bool holdLoads = false;
    // Completes the wait of a held load. One source serves one round, so a test that holds loads
    // repeatedly assigns a new one each time.
    TaskCompletionSource<> answer{this};
};

class DiaryScene final : public AbstractScene<Diary> {
public:
    using SceneCore::Logger;
    // Set by SetParameter, which must therefore come before any call that writes, because Write
    // goes through this pointer.
    Diary* diary = nullptr;

protected:
    void SetParameter(Diary& param) override
    {
        diary = &param;
        Write("parameter");
    }
    Task<> Load(SceneArguments args) override
    {
        // "from" reads as empty when the caller passed no such argument. The arguments are read
        // here because they are moved away at the end of the method.
        Write(args.Get<std::string>("from").empty() ? "load" : "load from " + args.Get<std::string>("from"));
        if (diary->holdLoads) {
            co_await diary->answer.GetTask();
            // Reached only if the load is resumed normally, so this line shows whether a cancelled
            // load ran on past its wait.
            Write("load answered");
        }
        co_await SceneCore::Load(std::move(args));
    }
    void Open() override { Write("open"); }
    Task<> Unload() override
    {
        Write("unload");
        return SceneCore::Unload();
    }
    void OnBack() override { Write("back"); }
    void ApplicationPause(bool pause) override { Write(pause ? "pause" : "resume"); }
    void ApplicationFocus(AppFocusType type) override { Write(type == AppFocusType::Unfocus ? "unfocus" : "focus"); }

private:
    void Write(const std::string& what) { diary->lines.push_back(SceneName() + " " + what); }
};

// The scene files below ask for this component by name in their With.DiaryScene tag.
REGISTER_COMPONENT(DiaryScene);

class SceneHandlerTest : public EngineTest {
protected:
    SceneHandlerTest()
    {
        for (const char* name : {"Home", "Shop", "A", "B", "C"})
            TestFiles().Add(std::string("Scenes/") + name + ".xml",
                            std::string("<Node name=\"") + name + "\"><With.DiaryScene/></Node>");
        // Has no scene component, for the case where a loaded scene offers the handler nothing to
        // drive.
        TestFiles().Add("Scenes/Bare.xml", "<Node name=\"Bare\"/>");
        Resources::BuiltIn().AddFallback(&TestFiles());
    }

    void Switch(const std::string& name, SceneArguments args = {})
    {
        Await(handler->LoadAsync(name, diary, Step(), Step(), std::move(args)));
    }
    void Add(const std::string& name) { Await(handler->AddAsync(name, diary)); }
    // Takes the lines and leaves the diary empty, so each check sees just what was written since
    // the last call.
    std::vector<std::string> Lines() { return std::exchange(diary->lines, {}); }

    // Does nothing, for the two steps that LoadAsync takes. The name hides the Step that moves
    // frames on in other fixtures, so the tests here wait with Await and RunUntil.
    SceneHandlerCore::Step Step()
    {
        return {this, [] { return Task<>(); }};
    }

    Ref<Diary> diary = Make<Diary>();
    Ref<SceneHandler<Diary>> handler = Make<SceneHandler<Diary>>();
};

} // namespace

TEST_F(SceneHandlerTest, ASwitchUnloadsTheAdditiveScenesLastFirstThenTheCurrentOneBeforeTheNewLoads)
{
    Switch("Home");
    Add("A");
    Add("B");
    Add("C");
    // Drops the lines of the set-up, so that the comparison starts at the switch.
    Lines();
    Switch("Shop");
    EXPECT_THAT(Lines(), testing::ElementsAre("C unload", "B unload", "A unload", "Home unload", "Shop parameter",
                                              "Shop load", "Shop open"));
    EXPECT_TRUE(handler->AdditiveScenes().empty());
    EXPECT_EQ(handler->CurrentScene()->SceneName(), "Shop");
    EXPECT_FALSE(Scenes::Find("A"));

    // A scene added twice is two scenes, and each is told that it goes.
    Add("A");
    Add("A");
    Lines();
    Switch("Home");
    EXPECT_THAT(Lines(), testing::ElementsAre("A unload", "A unload", "Shop unload", "Home parameter", "Home load",
                                              "Home open"));
    EXPECT_TRUE(handler->AdditiveScenes().empty());

    // One that bears the current scene's name cannot be unloaded by name, yet the switch goes on without it.
    Add("Home");
    Switch("Shop");
    EXPECT_TRUE(handler->AdditiveScenes().empty());
    EXPECT_EQ(handler->CurrentScene()->SceneName(), "Shop");
}

TEST_F(SceneHandlerTest, TheSameSceneAgainIsUnloadedAndLoadedOnTheSameComponentWithANewLogger)
{
    Switch("Home");
    const Ref<SceneCore> first = handler->CurrentScene();
    // Kept only to compare addresses after the reload; nothing is read through it.
    ITimeLogger* firstLogger = &static_cast<DiaryScene&>(*first).Logger();
    Lines();
    Switch("Home", {{"from", "shop"}});
    EXPECT_THAT(Lines(), testing::ElementsAre("Home unload", "Home parameter", "Home load from shop", "Home open"));
    EXPECT_EQ(handler->CurrentScene(), first);
    EXPECT_NE(&static_cast<DiaryScene&>(*first).Logger(), firstLogger);
}

TEST_F(SceneHandlerTest, ASceneLeftWhileItLoadsStopsWhereItWaitsAndNeverOpens)
{
    // In the first round no scene is current yet; in the second, "Home" from the first round is,
    // and "A" is the one held.
    for (const bool additive : {false, true}) {
        SCOPED_TRACE(additive ? "an additive scene" : "the current scene");
        diary->holdLoads = true;
        diary->answer = TaskCompletionSource<>(diary.Get());
        const Task<> held =
            additive ? handler->AddAsync("A", diary) : handler->LoadAsync("Shop", diary, Step(), Step());
        // Waits until the scene has really reached its wait. The test for an empty diary comes
        // first because back() needs at least one line.
        RunUntil([&] { return !diary->lines.empty() && diary->lines.back().ends_with(" load"); }, "the held load");
        // Cleared before the next switch starts, or "Home" would wait for the answer as well.
        diary->holdLoads = false;
        // As the way to the title does: another switch takes over while the first waits.
        const Task<> next = handler->LoadAsync("Home", diary, Step(), Step());
        // Answered only after the switch has begun, so the held load has every chance to run on,
        // and must not take it.
        diary->answer.SetResult();
        Await(next);
        // Whoever awaited the abandoned load learns of it through the exception, not through a
        // normal return.
        EXPECT_THROW(Await(held), OperationCancelled);
        const std::vector<std::string> lines = Lines();
        EXPECT_THAT(lines, testing::Contains(additive ? "A unload" : "Shop unload"));
        EXPECT_THAT(lines, testing::Not(testing::Contains(testing::HasSubstr("answered"))));
        EXPECT_THAT(lines, testing::Not(testing::Contains(additive ? "A open" : "Shop open")));
        EXPECT_EQ(lines.back(), "Home open");
        EXPECT_EQ(handler->CurrentScene()->SceneName(), "Home");
        EXPECT_TRUE(handler->AdditiveScenes().empty());
    }
}

TEST_F(SceneHandlerTest, BackGoesToTheCurrentSceneOnlyAndPauseAndFocusToItFirst)
{
    EXPECT_FALSE(handler->OnBack());
    Add("A");
    Lines();
    // An additive scene alone does not handle back. Nor is it told: the diary below holds nothing
    // but "A pause".
    EXPECT_FALSE(handler->OnBack());
    handler->ApplicationPause(true);
    EXPECT_THAT(Lines(), testing::ElementsAre("A pause"));

    // The switch unloads "A" too, hence it is added again. Pause and focus then go to "Home" first
    // and on to "A" and "B" in the order they were added.
    Switch("Home");
    Add("A");
    Add("B");
    Lines();
    EXPECT_TRUE(handler->OnBack());
    handler->ApplicationPause(false);
    handler->ApplicationFocus(AppFocusType::Unfocus);
    EXPECT_THAT(Lines(), testing::ElementsAre("Home back", "Home resume", "A resume", "B resume", "Home unfocus",
                                              "A unfocus", "B unfocus"));
}

TEST_F(SceneHandlerTest, UnloadingIsRefusedForTheCurrentSceneAndQuietForAnUnknownName)
{
    int unloaded = 0;
    // Connected before the first switch, so an unload raised anywhere in this test would be
    // counted.
    handler->OnUnloadScene.Connect(this, [&](SceneCore&) { ++unloaded; });
    Switch("Home");
    Await(handler->UnloadAsync("Home"));
    EXPECT_TRUE(WasLogged("can not unload current scene."));
    // An unknown name completes without an exception and without raising OnUnloadScene.
    Await(handler->UnloadAsync("Nowhere"));
    EXPECT_EQ(unloaded, 0);
    EXPECT_EQ(handler->CurrentScene()->SceneName(), "Home");
}

TEST_F(SceneHandlerTest, ASceneWithoutASceneComponentIsLoadedButNeverDriven)
{
    int loaded = 0;
    handler->OnLoadScene.Connect(this, [&](SceneCore&) { ++loaded; });
    Add("Bare");
    EXPECT_TRUE(handler->AdditiveScenes().empty());
    Switch("Bare");
    // The scene itself is there, as the lookup by name shows, but with no component the handler
    // has no current scene and raises no OnLoadScene.
    EXPECT_FALSE(handler->CurrentScene());
    EXPECT_TRUE(Scenes::Find("Bare"));
    EXPECT_EQ(loaded, 0);
}

TEST_F(SceneHandlerTest, OneNodeOfATypeOutlivesASwitchAndASecondIsDestroyedAtOnce)
{
    // The list is keyed by type, so this local type keeps the test apart from other users of it.
    struct Root {};
    const Ref<Node> first = Node::Create("first");
    const Ref<Node> second = Node::Create("second");
    // The list is reached through static calls, so an entry left by an earlier run in the same
    // process would make `first` the duplicate.
    DontDestroyObjectList::Remove<Root>();
    DontDestroyObjectList::Add<Root>(*first);
    DontDestroyObjectList::Add<Root>(*second);
    // A Ref tests false once its object is destroyed, which is how the test sees that the second
    // node is gone.
    EXPECT_FALSE(second);
    EXPECT_TRUE(DontDestroyObjectList::Contains<Root>());

    Switch("Home");
    Switch("Shop");
    EXPECT_TRUE(first) << "kept across the loads";
    DontDestroyObjectList::Remove<Root>();
    // Removing the type destroys its node as well as forgetting it.
    EXPECT_FALSE(first);
    EXPECT_FALSE(DontDestroyObjectList::Contains<Root>());
}

} // namespace Trellis
