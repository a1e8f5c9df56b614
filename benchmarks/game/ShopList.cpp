/*
 * Measures how the cost of a shop theme screen grows with its item count, by running the same
 * open, scroll and close pass over a long list and a short one and handing both passes to
 * Bench::Ratio. Each Theme builds its gacha reply, item list and layer handler once, in its
 * constructor, and every pass reuses them. A pass is a coroutine driven to its end by stepping the
 * frame loop by hand at a fixed interval. Stub sound and scene handlers stand in for the services
 * the screen is set up with.
 */
#include "app/core/TimeUtility.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/localization/LocalizeManager.h"
#include "app/shop/theme/ShopGachaLayer.h"
#include "app/shop/theme/ShopItemListLayout.h"
#include "app/sound/ISoundHandler.h"
#include "app/ui/layer/LayerHandler.h"
#include "engine/assets/Resources.h"
#include "engine/core/Error.h"
#include "engine/core/Format.h"
#include "engine/core/FrameLoop.h"
#include "engine/render/Sprite.h"
#include "engine/ui/controls/ScrollView.h"
#include "enum/gacha_enum.pb.h"
#include "enum/item_enum.pb.h"
#include "gacha/gacha.pb.h"
#include "support/Figure.h"

using namespace Verant::Pomlet;

namespace {

constexpr int ManyItems = 2'000;
constexpr int FewItems = 20;
constexpr double FrameSeconds = 1.0 / 60;
/// The frames of scrolling after the opening, down the list and back.
constexpr int ScrollFrames = 20;

/// The theme screen asks for no sound and no scene while it opens and scrolls.
class Silence final : public ISoundHandler {
public:
    std::string GetPlayingBgmKey() const override { return {}; }
    Ref<AudioMixerGroup> GetMixerGroup(const std::string&) const override { return nullptr; }
    void PlayBgm(const Ref<AudioClip>&) override {}
    void PlayBgm(const std::string&) override {}
    void UndoBgm() override {}
    void PlayIslandBgmItem(const std::string&) override {}
    void PlayIslandEnvironmentalItem(const std::vector<std::string>&) override {}
    void PlayIslandSeItem(const std::string&) override {}
    void PlayPomletFashionSe(const std::string&) override {}
    void PauseBgm() override {}
    void UnPauseBgm() override {}
    void PlaySystemSe(const std::string&, Playback) override {}
    void StopSystemSe(const std::string&) override {}
    bool IsPlayingSystemSe(const std::string&) const override { return false; }
    void PlayLoopSe(const std::string&) override {}
    void PlayCharacterSe(const std::string&, Playback) override {}
    void PlayVoice(const std::string&, const std::string&) override {}
    void PlayJingle(const std::string&) override {}
    void Play(SoundGroup, const std::string&, Playback) override {}
    void Stop(SoundGroup, const std::string&) override {}
    void UpdateAllowUseSeasonalTapSound(bool) override {}
    void UpdateIsUseSeasonalTapSound(bool) override {}
    void UpdateIsStartUseServerTime(bool) override {}
    void StopAll() override {}
    void Restart() override {}
    void Dispose() override {}
    // There is no Volume object to return a reference to, so a call throws instead of answering
    // quietly like the other methods.
    Volume& GetVolume() override { throw Error("unused"); }
};

// The co_return makes this a coroutine, so callers get a real Task that ends without waiting on
// anything.
Task<> Done()
{
    co_return;
}

// Reports a settled shop scene: nothing loading, no pending requests and no additive scenes. Load
// requests are dropped, so the answers stay the same throughout a run.
class StillScenes final : public ISceneHandler {
public:
    SceneType CurrentScene() const override { return SceneType::Shop; }
    SceneType BeforeScene() const override { return SceneType::Unknown; }
    SceneType NextScene() const override { return SceneType::Unknown; }
    bool IsLoading() const override { return false; }
    bool ExistAdditiveScene(SceneType) const override { return false; }
    int RequestCount() const override { return 0; }
    void LoadScene(SceneType, const SceneLoadParam&, SceneArguments) override {}
    void ForceLoadScene(SceneType, SceneArguments) override {}
    Task<> AddSceneAsync(SceneType, SceneArguments) override { return Done(); }
    Task<> UnloadSceneAsync(SceneType) override { return Done(); }
};

// Blocks the caller by running frames until the task is done, so the task must be able to finish
// through stepped frames alone; otherwise the loop does not end. A task that is already done costs
// no frame.
void Await(const Task<>& task)
{
    while (!task.IsDone())
        FrameLoop::Step(FrameSeconds);
    task.GetResult();
}

/// A gacha theme whose one gacha gives `count` items of the three kinds, and the screens' canvases it opens on.
class Theme final : public Object {
public:
    explicit Theme(int count) : root(Node::Create("ApplicationRoot"))
    {
        auto& gacha = *detail.add_detail_info_list();
        gacha.set_gacha_id(1);
        gacha.set_type(::gacha_enum::ALL);
        gacha.set_price(100);
        gacha.set_origin_price(100);
        constexpr ::item_enum::ItemCategory Kinds[] = {::item_enum::island, ::item_enum::fashion,
                                                       ::item_enum::pomlet_fashion};
        // The remainders by 3 and 4 share no factor, so every pairing of kind and stock turns up
        // within 12 items. Item 8, for example, is pomlet_fashion with a stock of 1.
        for (int number = 0; number < count; ++number) {
            DisplayParam item{.displayId = number,
                              .itemId = Format("{0}-1-{1:03}-F", 1000 + number / 1000, number % 1000)};
            item.category = Kinds[number % 3];
            item.userStock = number % 4 == 0 ? 1 : 0;
            items.push_back({item});
        }
        layers = Make<LayerHandler>(LayerHandler::Param{
            .parent = root,
            .getToastIcon = [](ToastType) { return Resources::Load<Sprite>("emoji:🎁"); },
            .getToastColor = [](ToastType) { return Color::White(); },
        });
    }

    // Runs before the members are released, so the layer handler still exists while the node tree
    // it was given as parent is destroyed.
    ~Theme() override { root->Destroy(); }

    /// The theme screen opened with every item listed, laid out and shown, scrolled down and up, and closed.
    void OpenScrollAndClose() { Await(OpenScrollAndCloseAsync()); }

private:
    Task<> OpenScrollAndCloseAsync()
    {
        const auto screen =
            co_await layers->AddLayerAsync<ShopGachaLayer>(LayerType::Middle, SubLayerType::ShopGachaLayer);
        screen->Setup(detail, nullptr, {}, sound, {}, items, scenes, nullptr, nullptr);
        screen->SetRevival(false);
        screen->SetupAllCategory(items);
        // Runs one frame with the items in place before the list is looked up and scrolled.
        FrameLoop::Step(FrameSeconds);
        ScrollView& list =
            *screen->GetNode().GetInChildren<ShopItemListLayout>()->GetNode().GetInChildren<ScrollView>();
        for (int frame = 0; frame < ScrollFrames; ++frame) {
            // Rises then falls: frames 0 to 10 give offsets 0 to 1600 in steps of 160, and frame
            // 19 ends at 160, not back at 0.
            const int stretch = frame < ScrollFrames / 2 ? frame : ScrollFrames - frame;
            list.SetOffset({0, static_cast<float>(stretch * 160)});
            // Steps directly instead of suspending, so every scroll position gets exactly one
            // frame within this coroutine.
            FrameLoop::Step(FrameSeconds);
        }
        // Removing the layer lets the next pass on the same Theme open a new screen. The list
        // reference must not be used after this.
        co_await layers->ForceRemoveLayerAsync(LayerType::Middle, {SubLayerType::ShopGachaLayer});
    }

    Ref<Node> root;
    ::gacha::ThemeDetailReply detail;
    DisplayParamList items;
    Ref<LayerHandler> layers;
    // Kept as members, like the scenes below, so that they outlive the screen opened in each pass.
    Silence sound;
    StillScenes scenes;
};

} // namespace

FIGURE("shop-list", 2)
{
    // Fixes the server time to a constant before any screen is built, so that clock does not start
    // from the day of the run.
    TimeUtility::UpdateServerTime(DateTime(2026, 5, 1).UnixMilliseconds());
    LocalizeManager::Instance().Initialize();
    // Both themes are built outside the lambdas, which keeps filling the item lists out of the
    // measured work.
    const auto many = Make<Theme>(ManyItems);
    const auto few = Make<Theme>(FewItems);
    return Bench::Ratio([&] { many->OpenScrollAndClose(); }, [&] { few->OpenScrollAndClose(); }, {.threadTime = true});
}
