#pragma once

#include "support/TextInk.h"
#include "support/game/GameJourney.h"

// The scene first: the creatures' headers declare a class that bears the name of the namespace that the scene's
// headers name.
#include "app/gpshop/ZevozuzShopHandler.h"
#include "app/home/PotScene.h"
#include "app/model/account/IUserAccountModel.h"

#include "app/care/BioRecordLayer.h"
#include "app/care/Verera.h"
#include "app/core/IApplicationProvider.h"
#include "app/core/LocalSaveKey.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/creatures/IslandHom.h"
#include "app/creatures/IslandPomlet.h"
#include "app/field/Food.h"
#include "app/field/tree/TreeObject.h"
#include "app/field/tree/TreeOverhead.h"
#include "app/model/IUserModel.h"
#include "app/model/progress/IUserTutorialModel.h"
#include "app/rigs/RectHolder.h"
#include "app/shop/ShopScene.h"
#include "app/tutorial/TutorialFoodListMenuLayer.h"
#include "app/tutorial/TutorialPotScene.h"
#include "app/tutorial/overlays/TutorialArrow.h"
#include "app/tutorial/overlays/TutorialPointer.h"
#include "app/tutorial/overlays/TutorialToast.h"
#include "app/ui/footer/PomletMainFooter.h"
#include "app/ui/header/Gauges.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/toast/ToastLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/visit/PotVisitScene.h"
#include "engine/core/Time.h"
#include "engine/net/RpcStatus.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/input/HitTest.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/frame/Player.h"
#include "sandbox/services/IslandTree.h"
#include "sandbox/state/island.pb.h"
#include "sandbox/state/player.pb.h"
#include "tree/tree.client.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <map>
#include <optional>
#include <ranges>
#include <set>
#include <string>
#include <vector>

namespace Verant::Pomlet {

/// A newcomer who has just registered: the server's tutorial stands at the names, the device at the stage after
/// them, and the one starter creature waits, hungry and smelly, for the delivery.
class TutorialLessonsJourney : public GameJourney {
protected:
    /// Where the centre picture's template puts its frame, below the balloon.
    static constexpr float CenterImageTop = -440;

    /// `deviceStep` and `serverStep` stand where a newcomer who has just registered has them, unless a test starts at a
    /// later lesson; `language`, when given, is the game's from the start.
    void ArriveRegistered(std::string deviceStep = "Name", int serverStep = 10, std::string_view language = {})
    {
        StartOnTheIsland();
        if (!language.empty())
            ChangeLanguage(language);
        WaitFor<PotScene>()->LocalData().SetValue(LocalSaveKey::TutorialStep, deviceStep);
        sandbox.EditPlayer([serverStep](Sandbox::Player player) {
            player.State<stored::Profile>().set_tutorial_step(serverStep);
            auto& creatures = *player.State<stored::Creatures>().mutable_pomlets();
            while (creatures.size() > 1)
                creatures.RemoveLast();
            auto& pomlet = creatures[0];
            pomlet.mutable_feed_info()->set_satiation(20);
            pomlet.mutable_smell_info()->set_smell(40);
            pomlet.mutable_toilet_info()->set_next_update_time(0);
        });
        NeighboursTreesLackOneWatering();
        RestartGame();
        Tap("startButton");
        scene = WaitFor<TutorialPotScene>();
    }

    /// The neighbours' trees lack one watering to bear, as they often do in play: the newcomer's watering on the
    /// visit makes that tree bear, and its balloon then names its owner.
    void NeighboursTreesLackOneWatering()
    {
        std::string newcomer;
        sandbox.EditPlayer([&](Sandbox::Player player) { newcomer = player.Mycode(); });
        sandbox.Edit([&](Sandbox::Context& context) {
            for (const Sandbox::Player& player : context.Players()) {
                ::tree::TreeInfo& tree = Sandbox::IslandTree::Tree(player);
                if (player.Mycode() != newcomer && tree.current_water() < tree.max_water())
                    tree.set_current_water(tree.max_water() - 1);
            }
        });
    }

    int ServerStep() { return sandbox.State<stored::Profile>().tutorial_step(); }

    /// Reads the balloon that shows now to its end, a tap a message; the lesson goes on when it closes. No tap falls
    /// through to what lies under the balloon once it has begun to close.
    void ReadBalloon(std::string_view says)
    {
        WaitForText(says);
        ReadTheOpenBalloon(says);
    }

    /// Reads the balloon that is open, or the next to open, whatever it says; `says` names it in a failure.
    void ReadTheOpenBalloon(std::string_view says = "the open balloon")
    {
        Ref<Tutorial::TutorialToast> shown;
        RunUntil(
            [&] {
                for (const Ref<Tutorial::TutorialToast>& balloon : Scenes::FindAll<Tutorial::TutorialToast>())
                    if (!balloon->IsDestroyed() && !balloon->HasBegunClosing())
                        shown = balloon;
                return static_cast<bool>(shown);
            },
            "a balloon");
        const Weak<Tutorial::TutorialToast> reading(shown);
        const auto open = [&] {
            return reading && !reading.Lock()->IsDestroyed() && !reading.Lock()->HasBegunClosing();
        };
        for (int taps = 0; taps < 12 && open(); ++taps) {
            Tap(*reading.Lock()->GetNode().Find("button"));
            Advance(0.3);
            if (open() && !reading.Lock()->IsTyping())
                ExpectMarkersClearOf(*reading.Lock(), says);
        }
        RunUntil([&] { return !reading || reading.Lock()->IsDestroyed(); }, "the balloon to close");
    }

    /// No marker of the lesson lies over the balloon's text, which the player reads; a marker may stand over the
    /// rest of the card, where the lesson aims it.
    void ExpectMarkersClearOf(Tutorial::TutorialToast& balloon, std::string_view says)
    {
        const std::optional<Rect> words = balloon.WordsBounds();
        if (!words)
            return;
        bool covered = false;
        for (const Ref<Tutorial::TutorialPointer>& pointer : Scenes::FindAll<Tutorial::TutorialPointer>())
            covered = covered || pointer->MarkerBounds().Overlaps(*words);
        for (const Ref<Tutorial::TutorialArrow>& arrow : Scenes::FindAll<Tutorial::TutorialArrow>())
            covered = covered || arrow->Bounds().Overlaps(*words);
        if (covered) {
            ADD_FAILURE() << "a marker covers the balloon of " << says;
            Screenshot("covered " + std::string(says));
        }
    }

    /// The arrow over the screens leaves the letters of every text they show readable, all through its hop: the
    /// title, the captions and the labels of the buttons, the one it points at too.
    void ExpectArrowClearOfTheTexts(std::initializer_list<std::string_view> screens, std::string_view step)
    {
        WaitFor<Tutorial::TutorialArrow>();
        Advance(0.5);
        std::set<std::string> covered;
        // A second holds a whole hop.
        for (int tick = 0; tick < 20; ++tick, Advance(0.05))
            for (const std::string_view screen : screens)
                for (const Ref<Text>& text : Find(screen)->GetAllInChildren<Text>()) {
                    const std::optional<Rect> letters = LetterBounds(*text);
                    const std::string says = text->PlainText();
                    const auto covers = [&](const Ref<Tutorial::TutorialArrow>& arrow) {
                        return arrow->Bounds().Overlaps(*letters);
                    };
                    if (!letters || covered.contains(says) ||
                        std::ranges::none_of(Scenes::FindAll<Tutorial::TutorialArrow>(), covers))
                        continue;
                    ADD_FAILURE() << "the arrow of the " << step << " covers \"" << says << "\"";
                    Screenshot("covered " + std::string(step));
                    covered.insert(says);
                }
    }

    /// The lesson aims its arrow's tip at `tip` on the screen, from where it points down, as `step` asks.
    void ExpectArrowAimedAt(const std::function<Vec2()>& tip, std::string_view step)
    {
        std::optional<Vec2> aimed;
        const auto aimedThere = [&] {
            for (const Ref<Tutorial::TutorialArrow>& arrow : Scenes::FindAll<Tutorial::TutorialArrow>()) {
                aimed = arrow->AimedTip();
                if (arrow->Spot() && glm::distance(*aimed, tip()) < 1)
                    return true;
            }
            return false;
        };
        if (!StepUntil(aimedThere, 5))
            ADD_FAILURE() << "the arrow of the " << step << " is aimed at " << (aimed ? aimed->x : 0) << ", "
                          << (aimed ? aimed->y : 0) << ", where the lesson points it at " << tip().x << ", " << tip().y;
    }

    /// Where a point of an interface's rectangle, moved by `offset` canvas units, stands on the screen.
    Vec2 AboveOnScreen(std::string_view rectangle, Vec2 offset)
    {
        return AboveOnScreen(Vec2(Find(rectangle)->WorldPosition()), offset);
    }
    /// Where a point of the screen, moved by `offset` canvas units, stands.
    Vec2 AboveOnScreen(Vec2 at, Vec2 offset)
    {
        const Vec2 scale = Find<RectTransform>("TutorialArrow/bg")->Size() / Screen::Size();
        return at + offset / scale;
    }

    /// The arrow over a screen's button leaves that screen's other buttons in sight, all through its hop.
    void ExpectArrowClearOfTheOtherButtons(std::string_view screen, std::string_view pointedAt)
    {
        const Ref<Tutorial::TutorialArrow> arrow = WaitFor<Tutorial::TutorialArrow>();
        Advance(0.5);
        std::set<std::string> covered;
        for (int frame = 0; frame < 30; ++frame, Step())
            for (const Ref<Q7Button>& button : Find(screen)->GetAllInChildren<Q7Button>()) {
                const std::string& name = button->GetNode().Name();
                // The backdrop that a tap beside the buttons closes the screen by lies under everything.
                if (name == pointedAt || name == "bg" || covered.contains(name))
                    continue;
                if (arrow->Bounds().Overlaps(button->GetNode().Get<RectTransform>()->WorldBounds())) {
                    ADD_FAILURE() << "the arrow at " << pointedAt << " covers " << name;
                    Screenshot("covered " + std::string(pointedAt));
                    covered.insert(name);
                }
            }
    }

    /// From now on each frame notes when each of these menus first shows and when each arrow is first aimed.
    void WatchTheMenus(std::vector<std::string> menus)
    {
        watchedMenus = std::move(menus);
        menuShownAt.clear();
        arrowsAimedAt.clear();
    }

    void AfterFrame() override
    {
        GameJourney::AfterFrame();
        if (watchedMenus.empty())
            return;
        for (const std::string& menu : watchedMenus)
            if (!menuShownAt.contains(menu) && IsShown(menu))
                menuShownAt[menu] = Time::Now();
        for (const Ref<Tutorial::TutorialArrow>& arrow : Scenes::FindAll<Tutorial::TutorialArrow>())
            if (!arrow->IsDestroyed() && !arrow->HasBegunClosing() && arrow->Spot() &&
                std::ranges::none_of(arrowsAimedAt, [&](const auto& seen) { return seen.second == arrow.Get(); }))
                arrowsAimedAt.emplace_back(Time::Now(), arrow.Get());
    }

    /// The arrow of a menu's guide or lesson comes `wait` seconds after its menu showed, and points from 24 canvas
    /// units above at the button, where the button stands once the menu has popped in.
    void ExpectArrowOverTheButton(const std::string& menu, const std::string& button, double wait)
    {
        RunUntil([&] { return menuShownAt.contains(menu); }, "the menu");
        const double shown = menuShownAt[menu];
        Ref<Tutorial::TutorialArrow> arrow;
        double aimed = 0;
        RunUntil(
            [&] {
                for (const auto& [at, seen] : arrowsAimedAt)
                    for (const Ref<Tutorial::TutorialArrow>& open : Scenes::FindAll<Tutorial::TutorialArrow>())
                        if (at >= shown && open.Get() == seen && !open->IsDestroyed()) {
                            arrow = open;
                            aimed = at;
                            return true;
                        }
                return false;
            },
            "the arrow");
        // The arrow's screen comes a frame or two after it is asked for.
        EXPECT_GE(aimed - shown, wait - 1e-6) << "the arrow at " << button << " came early";
        EXPECT_LE(aimed - shown, wait + 2 * FrameSeconds) << "the arrow at " << button << " came late";
        const Vec2 spot = *arrow->Spot();
        const Vec2 canvasPerPixel = Find<RectTransform>("TutorialArrow/bg")->Size() / Screen::Size();
        const Vec2 above = (arrow->AimedTip() - spot) * canvasPerPixel;
        EXPECT_NEAR(above.x, 0, 0.5) << "the arrow at " << button << " leans";
        EXPECT_NEAR(above.y, 24, 0.5) << "the arrow at " << button << " stands elsewhere than 24 above";
        Advance(1);
        const Rect box = Find<RectTransform>(menu + "/" + button)->WorldBounds();
        EXPECT_NEAR(spot.x, box.Center().x, 1) << "the arrow points beside " << button;
        EXPECT_TRUE(spot.y > box.y && spot.y < box.Max().y)
            << "the arrow points at " << spot.y << ", off " << button << " from " << box.y << " to " << box.Max().y;
    }

    /// The shop lesson's arrow points into the news's banner, where the lesson's draw waits, and leaves every text of
    /// the shop's top page readable, its title first of all.
    void ExpectArrowAtTheNews(std::string_view step)
    {
        const Ref<Tutorial::TutorialArrow> arrow = WaitFor<Tutorial::TutorialArrow>();
        const Rect banner = Find("ShopNewsLayer/newsCarousel")->Get<RectTransform>()->WorldBounds();
        const std::optional<Vec2> spot = arrow->Spot();
        EXPECT_TRUE(spot && banner.Contains(*spot)) << "the arrow " << step << " points beside the news's banner";
        ExpectArrowClearOfTheTexts({"ShopNewsLayer"}, "news " + std::string(step));
    }

    /// The shop lesson's balloon leaves the shop's title row and the news, its heading, banner and page dots, in sight.
    void ExpectBalloonClearOfTheNews()
    {
        const Rect card = WaitFor<Tutorial::TutorialToast>()->CardBounds();
        for (const char* part : {"logoParent", "closeButton", "contentsTop"})
            EXPECT_FALSE(card.Overlaps(BoundsOf(std::string("ShopNewsLayer/") + part)))
                << "the shop lesson's balloon covers the shop's " << part;
    }

    /// The lesson's arrow over the food, the swipe that shows how to drag it or the arrow at its give button, leaves
    /// the food's count and its info button in sight all through its motion.
    void ExpectArrowClearOfTheFood(std::string_view step)
    {
        const Ref<Tutorial::TutorialArrow> arrow = WaitFor<Tutorial::TutorialArrow>();
        std::set<std::string> covered;
        // Two seconds hold a whole pass of the swipe and several hops.
        for (int tick = 0; tick < 40; ++tick, Advance(0.05))
            for (const std::string part : {"foodStockFrame", "detailButton"})
                if (!covered.contains(part) &&
                    arrow->Bounds().Overlaps(BoundsOf("TutorialFoodListMenu/itemParent/" + part))) {
                    ADD_FAILURE() << "the arrow of the " << step << " covers the food's " << part;
                    Screenshot("covered " + part);
                    covered.insert(part);
                }
    }

    /// The balloon that a tap on a full creature's food brings stands over the lesson's sheet, clear of its title row.
    void ExpectFullBellyClearOfTheTitleRow()
    {
        WaitFor<TutorialFoodListMenuLayer>()->PlaySatiationBalloon();
        Advance(0.5);
        const Rect balloon = BoundsOf("TutorialFoodListMenu/satiationBalloon");
        for (const char* row : {"titleText", "washButton", "pottyButton", "foodShopButton", "backButton"})
            EXPECT_FALSE(balloon.Overlaps(BoundsOf(std::string("TutorialFoodListMenu/") + row)))
                << "the full belly's balloon covers " << row;
        Picture("full up");
        // The beginner quest's toast that the feeding brought rests at the top, over the lesson's balloon.
        ExpectToastsAtTheTop(Scenes::FindAll<ToastLayer>());
    }

    /// Taps a figure or an object of the island where the camera shows it.
    void TapOnIsland(Node& node)
    {
        Vec3 world = node.WorldPosition();
        if (const Ref<RectHolder> rect = node.GetInChildren<RectHolder>(Search::IncludeInactive)) {
            const Rect area = rect->GetRect();
            world = {area.x + area.width / 2, area.y + area.height / 2, world.z};
        }
        TapAt(OnScreen(world));
    }

    /// Where the pieces of a heap of droppings lie in the island's world: the middle of those that have landed.
    static Vec3 PiecesInTheWorld(Verera& heap)
    {
        const std::vector<Ref<SpriteRenderer>> pieces = heap.GetVereraSpriteList();
        Vec3 sum(0);
        for (const Ref<SpriteRenderer>& piece : pieces)
            sum += piece->GetNode().WorldPosition();
        EXPECT_FALSE(pieces.empty()) << "no piece of the droppings shows";
        return pieces.empty() ? heap.GetNode().WorldPosition() : sum / static_cast<float>(pieces.size());
    }

    /// Where the pieces of a heap of droppings show on the screen.
    static Vec2 PiecesOnScreen(Verera& heap) { return OnScreen(PiecesInTheWorld(heap)); }

    /// A failure sent the player back to the title, from which the tutorial resumes at its stored stage.
    struct BackAtTheTitle {};

    /// Whether a failure's popup stands in front.
    bool PopupShown() { return IsShown("okButton") || IsShown("yesButton"); }

    /// Does what the player does until the lesson answers: an error's popup is closed and the act done again, as a
    /// player would, up to a few times.
    void Try(std::function<void()> act, std::function<bool()> answered, std::string_view what)
    {
        for (int attempt = 0; attempt < 4; ++attempt) {
            act();
            RunUntil([&] { return answered() || PopupShown() || IsShown("startButton"); }, what);
            if (answered())
                return;
            ++failuresSeen;
            if (IsShown("startButton"))
                throw BackAtTheTitle{};
            for (const char* button : {"yesButton", "okButton"})
                if (IsShown(button)) {
                    Tap(button);
                    WaitForGone(button);
                    break;
                }
            Advance(1);
            if (IsShown("startButton"))
                throw BackAtTheTitle{};
            if (answered())
                return;
        }
        ADD_FAILURE() << "the lesson never answered " << what;
    }

    /// Plays the tutorial from the delivery of the set to the home island, trying again where a call fails; after a
    /// return to the title it comes in again and goes on from the stage that the scene resumes at.
    void PlayToTheHomeIsland(bool pictures)
    {
        shots = pictures;
        for (int arrivals = 0; arrivals < 4; ++arrivals) {
            try {
                PlayFrom(scene->Step());
                WaitForHome();
                Picture("home");
                return;
            } catch (const BackAtTheTitle&) {
                Tap("startButton");
                scene = WaitFor<TutorialPotScene>();
                // The scene knows the stage it resumes at once its first balloon or arrow is up.
                RunUntil([&] { return FindComponent<Tutorial::TutorialToast>() || IsShown("TutorialArrow"); },
                         "the lesson to resume");
                // From the heart link on the header stands over the island, also after a return.
                if (scene->Step() > TutorialStep::Name)
                    EXPECT_TRUE(WaitFor<GlobalHeader>()->IsShowHeader());
            }
        }
        ADD_FAILURE() << "the tutorial never reached the home island";
    }

    /// A picture of what the lesson shows, with the words of its balloon typed to their end, where one is up.
    void Picture(std::string_view name)
    {
        if (!shots)
            return;
        if (const Ref<Tutorial::TutorialToast> balloon = FindComponent<Tutorial::TutorialToast>();
            balloon && !balloon->HasBegunClosing()) {
            const Ref<Node> typed = balloon->GetNode().FindDescendant("nextIcon");
            RunUntil([&] { return balloon->HasBegunClosing() || typed->IsActiveInHierarchy(); }, "the balloon typed");
        }
        Screenshot(name);
    }

    /// The balloon that says this, typed to its end, with what the lesson shows beside it.
    void PictureOfTheBalloon(std::string_view says, std::string_view name)
    {
        if (!shots)
            return;
        WaitForText(says);
        RunUntil([&] { return !WaitFor<Tutorial::TutorialToast>()->IsTyping(); }, "the balloon typed");
        Advance(0.3);
        Picture(name);
    }

    void PlayFrom(TutorialStep step)
    {
        if (step <= TutorialStep::Name)
            Connect();
        if (step <= TutorialStep::Shower)
            Care(std::max(step, TutorialStep::Connect));
        if (step <= TutorialStep::Toilet)
            WaterTheTree();
        if (step <= TutorialStep::Water)
            Visit();
        if (step <= TutorialStep::Visit)
            Harvest();
        if (step <= TutorialStep::Harvest)
            Shop();
        Guides();
    }

    /// The parcel, the Diz and the heart link.
    void Connect()
    {
        WaitFor("TutorialDelivery");
        Advance(1);
        Picture("parcel");
        WaitForText("研究所から届きました");
        Picture("arrived");
        ReadBalloon("研究所から届きました");
        PictureOfTheBalloon("ホムと通心する", "hom");
        // The pointer and then the arrow stand over where the Diz stands, the pointer as the camera frames the Diz.
        const Ref<IslandHom> hom = WaitFor<IslandHom>();
        const Vec2 pointer = Vec2(Find("TutorialPointer/icon")->WorldPosition());
        const Vec2 pointedAt = OnScreen(hom->GetNode().WorldPosition() + Vec3(0.3f, 5.4f, 0));
        EXPECT_NEAR(pointer.x, pointedAt.x, 1) << "the pointer at the Diz";
        EXPECT_NEAR(pointer.y, pointedAt.y, 1) << "the pointer at the Diz";
        ReadBalloon("ホムと通心する");
        ExpectArrowAimedAt([&] { return OnScreen(hom->GetNode().WorldPosition() + Vec3(0, 10.5f, 0)); }, "Diz");
        Picture("diz");
        TapOnIsland(WaitFor<IslandHom>()->GetNode());
        WaitFor("okButton");
        Picture("heart");
        Tap("okButton");
        ReadBalloon("通心状態");
        EXPECT_EQ(scene->Step(), TutorialStep::Connect);
    }

    /// Taps the creature that the arrow points at, which opens its record.
    void TapTheCreature()
    {
        WaitFor("TutorialArrow");
        // A creature that the scene jumps in again is tapped once it has landed.
        const Ref<IslandPomlet> pomlet = WaitFor<IslandPomlet>();
        RunUntil([&] { return pomlet->SafeActiveSelf() && !pomlet->IsPlayingEnterOrOut(); }, "the creature to land");
        Advance(0.5);
        TapOnIsland(pomlet->GetNode());
    }

    /// Whether the player taps the droppings while the balloon that asks for it still shows, or reads it away first.
    enum class DroppingsTap { UnderTheBalloon, AfterTheBalloon };

    /// The record and its gauges, feeding from the tutorial's food list, the shower and the potty: from the stage
    /// that the scene resumes at.
    void Care(TutorialStep from, DroppingsTap droppingsTap = DroppingsTap::UnderTheBalloon)
    {
        TapTheCreature();
        WaitForText("バイオレコード");
        // The record is called what the balloon calls it.
        WaitForText("BioRecordLayer/titleText", "バイオレコード");
        Picture("record");
        ReadBalloon("バイオレコード");
        if (from <= TutorialStep::Connect) {
            WaitForText("お腹ゲージ");
            ExpectArrowAimedAt([&] { return AboveOnScreen("BioRecordLayer/satiationGauge", {0, 32}); }, "hunger gauge");
            Picture("hunger");
            ReadBalloon("お腹ゲージ");
            PictureOfTheBalloon("匂いゲージ", "smell");
            ExpectArrowAimedAt([&] { return AboveOnScreen("BioRecordLayer/smellGauge", {0, 32}); }, "smell gauge");
            ReadBalloon("匂いゲージ");
            ReadBalloon("餌をあげましょう");
            ExpectArrowClearOfTheTexts({"BioRecordLayer"}, "feed button");
            // A tap beside the record leaves it open for the lesson's next step.
            TapOnIsland(WaitFor<TreeObject>()->GetNode());
            Advance(0.5);
            Tap("BioRecordLayer/feedButton");
            ReadBalloon("餌やり");
            ExpectArrowClearOfTheFood("swipe");
            Picture("food list");
            Try([&] { Tap("TutorialFoodListMenu/feedButton"); }, [&] { return ShowsText("お腹いっぱい"); }, "the meal");
            WaitForText("TutorialFoodListMenu/satiationValue", "100%");
            ExpectFullBellyClearOfTheTitleRow();
            ExpectArrowClearOfTheFood("give button");
            ReadBalloon("お腹いっぱい");
            EXPECT_EQ(scene->Step(), TutorialStep::Food);
        }
        if (from <= TutorialStep::Food) {
            ReadBalloon("シャワー");
            ExpectArrowClearOfTheOtherButtons("TutorialFoodListMenu", "washButton");
            Picture("shower");
            Try([&] { Tap("TutorialFoodListMenu/washButton"); }, [&] { return ShowsText("トイレ"); }, "the wash");
        }
        ReadBalloon("トイレ");
        ExpectArrowClearOfTheOtherButtons("TutorialFoodListMenu", "pottyButton");
        Picture("potty");
        Try([&] { Tap("TutorialFoodListMenu/pottyButton"); }, [&] { return ShowsText("宝石のうんち"); }, "the potty");
        ReadBalloon("宝石のうんち");
        Picture("droppings");
        // The arrow points down at the pieces where they landed, beside the creature, from a unit above them and to
        // the side the heap faces away from; and a tap there picks them up.
        const Ref<Verera> heap = WaitFor<Verera>();
        const Vec2 pieces = PiecesOnScreen(*heap);
        ExpectArrowAimedAt(
            [&] { return OnScreen(PiecesInTheWorld(*heap) + Vec3(-heap->GetNode().LocalScale().x, 1, 0)); },
            "droppings");
        PictureOfTheBalloon("拾っておきましょう", "pick up");
        if (droppingsTap == DroppingsTap::AfterTheBalloon) {
            ReadBalloon("拾っておきましょう");
            Advance(0.5);
            Picture("droppings after the balloon");
        } else {
            // While the balloon shows, its curtain lies over the island: a tap on the droppings reads the balloon on,
            // as a tap on the balloon does, and leaves the droppings where they lie until the next tap.
            WaitForText("拾っておきましょう");
            const Weak<Tutorial::TutorialToast> balloon(WaitFor<Tutorial::TutorialToast>());
            const auto open = [&] {
                return balloon && !balloon.Lock()->IsDestroyed() && !balloon.Lock()->HasBegunClosing();
            };
            for (int taps = 0; taps < 3 && open(); ++taps) {
                TapAt(pieces);
                Advance(0.3);
            }
            EXPECT_FALSE(open()) << "a tap on the droppings under their balloon did not read the balloon on";
            EXPECT_TRUE(FindComponent<Verera>()) << "a tap under the droppings' balloon picked them up";
            Advance(0.5);
        }
        TapAt(pieces);
        ReadBalloon("お世話");
        EXPECT_FALSE(FindComponent<Verera>()) << "the tap on the droppings only took their balloon away";
        // The tree waits for its own lesson: a tap on it now waters nothing.
        TapOnIsland(WaitFor<TreeObject>()->GetNode());
        Advance(0.5);
        EXPECT_EQ(sandbox.CallCount(::tree::Tree::WaterV2), 0) << "the tree was watered before its lesson";
    }

    /// The tree: the lesson's watering shakes out an insect and coins.
    void WaterTheTree()
    {
        ReadBalloon("アルケミカルツリー");
        ReadBalloon("HPwr");
        WaitFor("TutorialArrow");
        Try([&] { TapOnIsland(WaitFor<TreeObject>()->GetNode()); }, [&] { return ShowsText("実が成熟"); },
            "the watering");
        ReadBalloon("実が成熟");
        EXPECT_EQ(scene->Step(), TutorialStep::Water);
        ReadBalloon("GP");
        ReadBalloon("虫");
        Picture("insect");
        // The Diz stands over the insect: a tap on the insect still catches it.
        const Ref<Food> insect = WaitFor<Food>();
        // It falls from the crown, 1.7 left of the trunk, to the lesson's height of -0.5.
        const Vec3 tree = WaitFor<TreeObject>()->GetNode().WorldPosition();
        RunUntil([&] { return std::abs(insect->GetNode().LocalPosition().y + 0.5f) < 0.01f; }, "the insect to land");
        EXPECT_NEAR(insect->GetNode().WorldPosition().x, tree.x - 1.7f, 0.01f);
        WaitFor<IslandHom>()->GetNode().SetWorldPosition(insect->GetNode().WorldPosition());
        TapOnIsland(insect->GetNode());
        ReadBalloon("色");
    }

    /// The lesson points at the footer's tab again, and the footer looks as it did before the menu greyed it.
    void ExpectBackAtTheTab(const std::string& tab, const std::vector<Color>& footerLook)
    {
        const Rect bounds = Find("PomletMainFooter/" + tab)->Get<RectTransform>()->WorldBounds();
        RunUntil(
            [&] {
                const auto arrows = Scenes::FindAll<Tutorial::TutorialArrow>();
                return arrows.size() == 1 && std::abs(arrows.front()->Bounds().Center().x - bounds.Center().x) < 10;
            },
            "the arrow back over the tab");
        EXPECT_EQ(WaitFor<PomletMainFooter>()->CurrentLook(), footerLook) << "the footer stays grey";
    }

    /// The visit, from the footer's visit tab; a visit whose watering the server did not take is made again.
    void Visit()
    {
        // A tap beside the visit menu closes it and leaves the lesson's arrow where the random visit's button was,
        // until the visit tab opens the menu again.
        ReadBalloon("水やりができたら");
        ExpectArrowClearOfTheTexts({"PomletMainFooter"}, "visit tab");
        Tap("PomletMainFooter/visitToggle");
        WaitFor("randomButton");
        ExpectArrowClearOfTheOtherButtons("TutorialVisitMenu", "randomButton");
        ExpectArrowClearOfTheTexts({"TutorialVisitMenu"}, "random visit");
        const Vec2 randomVisit = AboveOnScreen("TutorialVisitMenu/randomButton", {0, 24});
        ExpectArrowAimedAt([&] { return randomVisit; }, "random visit");
        TapAt({375, 1050});
        WaitForGone("TutorialVisitMenu");
        Advance(0.5);
        ExpectArrowAimedAt([&] { return randomVisit; }, "closed visit menu");
        Picture("visit-menu-closed");
        for (int visits = 0; visits < 3; ++visits) {
            if (visits > 0)
                ReadBalloon("水やりができたら");
            Try(
                [&] {
                    Tap("PomletMainFooter/visitToggle");
                    Tap("randomButton");
                },
                [&] { return static_cast<bool>(FindComponent<PotVisitScene>()); }, "the visit");
            ReadBalloon("エリキシルをあげる");
            Picture("visit");
            Try([&] { TapOnIsland(WaitFor<TreeObject>()->GetNode()); },
                [&] { return ShowsText("うまくあげられました"); }, "the visit's watering");
            ReadBalloon("うまくあげられました");
            ExpectTheOwnersProfileShutOnTheWayHome();
            Try([&] { Tap("backButton"); }, [&] { return static_cast<bool>(FindComponent<TutorialPotScene>()); },
                "the way home");
            scene = WaitFor<TutorialPotScene>();
            RunUntil([&] { return ShowsText("おつかれさまでした") || ShowsText("水やりができたら"); },
                     "the lesson after the visit");
            if (ShowsText("おつかれさまでした"))
                return;
        }
    }

    /// While the arrow points at the way home, taps on the owner's plate, on the owner and on the watered tree, whose
    /// balloon names its owner, open no profile: the owner's profile stays locked as long as the tutorial runs, and no
    /// screen rises under the arrow.
    void ExpectTheOwnersProfileShutOnTheWayHome()
    {
        ExpectArrowClearOfTheTexts({"PotVisitFooter"}, "way home");
        visitedTreeBore = visitedTreeBore ||
                          WaitFor<TreeObject>()->Overhead()->Status() == TreeOverhead::TreeUIStatus::HarvestErrorOther;
        TapAt(BoundsOf("PotVisitHeader/profileButton").Center());
        Advance(1);
        for (const Ref<IslandHom>& hom : Scenes::FindAll<IslandHom>())
            if (!hom->Self()) {
                TapOnIsland(hom->GetNode());
                Advance(1);
            }
        for (int taps = 0; taps < 3; ++taps) {
            TapOnIsland(WaitFor<TreeObject>()->GetNode());
            Advance(0.5);
        }
        Advance(1);
        EXPECT_FALSE(IsShown("ProfileLayer")) << "the owner's profile opened under the tutorial's arrow";
        if (IsShown("ProfileLayer"))
            Screenshot("profile under the arrow");
    }

    /// Home again, the tree bears: the harvest, and what the fruit is for.
    void Harvest()
    {
        ReadBalloon("おつかれさまでした");
        ReadBalloon("与えてくれた");
        Try([&] { TapOnIsland(WaitFor<TreeObject>()->GetNode()); }, [&] { return ShowsText("収穫成功！"); },
            "the harvest");
        Picture("fruit");
        // The harvest's window stands over the tree: the lesson's arrow stays, hidden under it until the lesson goes
        // on.
        EXPECT_TRUE(FindComponent<Tutorial::TutorialArrow>()) << "the arrow went before the lesson went on";
        EXPECT_FALSE(IsShown("TutorialArrow/arrow")) << "the arrow points through the harvest's window";
        Tap("closeButton");
        // The fruit is picked: the tree shows none, as the server says and as the island shows after a restart.
        WaitForText("お裾分け");
        EXPECT_TRUE(std::ranges::none_of(WaitFor<TreeObject>()->Fruits(), [](const Ref<Node>& fruit) {
            return fruit && fruit->IsActiveInHierarchy();
        })) << "the harvested tree still bears its fruit";
        WatchTheMenus({"TutorialRecipeMenu"});
        ReadBalloon("お裾分け");
        EXPECT_EQ(scene->Step(), TutorialStep::Harvest);
        ExpectArrowOverTheButton("TutorialRecipeMenu", "recipeButton", 0);
        watchedMenus.clear();
        WaitForText("変身薬");
        // The medicine's picture stands at its place below the balloon at its own size, clear of the balloon's words
        // and of the arrow that points into the menu; it takes no tap, so what it covers of the menu stays in reach.
        WaitFor("TutorialCenterImage/frame");
        Advance(0.5);
        const Rect picture = BoundsOf("TutorialCenterImage/frame");
        EXPECT_FLOAT_EQ(Find<RectTransform>("TutorialCenterImage/frame")->AnchoredPosition().y, CenterImageTop);
        const Ref<Q7Image> medicine = Find<Q7Image>("TutorialCenterImage/guideImage");
        ASSERT_TRUE(medicine->GetSprite());
        EXPECT_EQ(medicine->GetNode().Get<RectTransform>()->Size(), medicine->GetSprite()->Size())
            << "the medicine's picture is drawn at another size than its own";
        for (const Ref<Tutorial::TutorialToast>& balloon : Scenes::FindAll<Tutorial::TutorialToast>())
            if (const std::optional<Rect> words = balloon->WordsBounds())
                EXPECT_FALSE(picture.Overlaps(*words)) << "the medicine's picture covers the balloon's words";
        EXPECT_FALSE(picture.Overlaps(BoundsOf("TutorialArrow/arrow"))) << "the medicine's picture covers the arrow";
        EXPECT_NE(TouchMap().At(picture.Center()), Find("TutorialCenterImage/frame"));
        Picture("medicine");
        ReadBalloon("変身薬");
        ReadBalloon("収穫をすることで");
        ExpectArrowClearOfTheTexts({"PomletMainFooter"}, "shop tab");
        Picture("shop tab");
    }

    /// The shop lesson's menu points at the item shop's button as it opens.
    void ExpectTheArrowOverTheItemShop()
    {
        WatchTheMenus({"TutorialShopMenu"});
        Tap("PomletMainFooter/shopToggle");
        ExpectArrowOverTheButton("TutorialShopMenu", "itemShopButton", 0);
        watchedMenus.clear();
        Picture("shop menu");
        // The two entries stand together, as in the island's own shop menu.
        const Rect food = BoundsOf("TutorialShopMenu/foodShopButton");
        const Rect item = BoundsOf("TutorialShopMenu/itemShopButton");
        EXPECT_LE(std::max(food.y, item.y) - std::min(food.Max().y, item.Max().y), 14.5f)
            << "the shop menu leaves an empty slot between its entries";
    }

    /// The shop's tutorial draw, and back.
    void Shop()
    {
        ExpectTheArrowOverTheItemShop();
        Try(
            [&] {
                if (!IsShown("TutorialShopMenu"))
                    Tap("PomletMainFooter/shopToggle");
                Tap("itemShopButton");
            },
            [&] { return static_cast<bool>(FindComponent<ShopScene>()); }, "the shop");
        // The arrow at the news leaves the shop's texts readable as the lesson's balloon comes up and once it is read.
        PictureOfTheBalloon("ニューzezショップ", "news balloon");
        ExpectBalloonClearOfTheNews();
        ExpectArrowAtTheNews("beside the balloon");
        ReadBalloon("ニューzezショップ");
        ExpectArrowAtTheNews("once the balloon is read");
        Picture("news");
        // The banner that the arrow points at is all of the news that the lesson leaves within reach.
        Tap("ShopNewsLayer/newsCarousel");
        WaitFor("ShopGachaLayer/lotteryButton");
        Advance(2);
        ExpectArrowClearOfTheTexts({"ShopGachaLayer"}, "draw button");
        Try(
            [&] {
                Tap("lotteryButton");
                WaitFor("ShopConfirmLayer/buttonArea");
                ReadBalloon("GPが足りない");
                WaitFor("TutorialArrow");
                Advance(0.5);
                Picture("tutorial draw");
                // The arrow points at the ten draws from 48 above them.
                const std::optional<Vec2> draw = WaitFor<Tutorial::TutorialArrow>()->Spot();
                ASSERT_TRUE(draw);
                EXPECT_TRUE(BoundsOf("ShopConfirmLayer/confirmButton[2]").Contains(*draw))
                    << "the arrow points elsewhere";
                ExpectArrowAimedAt([&] { return AboveOnScreen(*draw, {0, 48}); }, "tutorial draw");
                Tap("ShopConfirmLayer/confirmButton[2]");
            },
            [&] { return IsShown("GachaAnimLayer/skipButton"); }, "the draw");
        // The arrow went with the choice: none points into the draw's animation.
        EXPECT_FALSE(IsShown("TutorialArrow"));
        Tap("skipButton");
        WaitForText("お買い物完了");
        EXPECT_TRUE(IsShown("TutorialToast/gray")) << "the receipt is dimmed behind the lesson's last words";
        ReadBalloon("お買い物完了");
        WaitFor("GachaAgainLayer/closeButton");
        ExpectArrowClearOfTheTexts({"GachaAgainLayer", "GachaAnimLayer"}, "receipt's close");
        Tap("GachaAgainLayer/closeButton");
        scene = WaitFor<TutorialPotScene>();
    }

    /// The footer's menus, one guide each, and the end; a tutorial whose end the server did not take opens again at
    /// its guides.
    void Guides()
    {
        for (int ends = 0; ends < 3; ++ends) {
            WatchTheMenus({"PomletMainShopMenu", "PomletMainCoordMenu", "PomletMainRecipeMenu", "PomletMainVisitMenu",
                           "PomletMainBbsMenu"});
            ReadBalloon("お買い物はいかがでしたか");
            using Tab = PomletDefine::FooterMenuType;
            const struct {
                const char* name;
                const char* label;
                Tab tab;
                const char* button;
                const char* menu;
            } guides[] = {{"shop", "shopText", Tab::Shop, "itemShopButton", "PomletMainShopMenu"},
                          {"item", "coordText", Tab::Coord, "islandButton", "PomletMainCoordMenu"},
                          {"pomlet", "recipeText", Tab::Recipe, "bioRecordButton", "PomletMainRecipeMenu"},
                          {"move", "visitText", Tab::Visit, "officialButton", "PomletMainVisitMenu"},
                          {"bbs", "bbsText", Tab::Bbs, "everyOneButton", "PomletMainBbsMenu"}};
            for (std::size_t index = 0; index < std::size(guides); ++index) {
                const auto& [name, label, tab, button, menu] = guides[index];
                // Each guide waits for its menu to pop in before it points at the button.
                ExpectArrowOverTheButton(menu, button, 0.7);
                // Each guide names its menu by the label that the footer shows.
                const std::string guide = TextOf(label) + "では";
                WaitForText(guide);
                Picture(name);
                // Each guide lights its tab, and the tabs of the guides before stay lit.
                const Ref<PomletMainFooter> footer = WaitFor<PomletMainFooter>();
                for (std::size_t other = 0; other < std::size(guides); ++other)
                    EXPECT_EQ(footer->IsOn(guides[other].tab), other <= index)
                        << name << " lights " << guides[other].name;
                ReadBalloon(guide);
            }
            watchedMenus.clear();
            const Weak<TutorialPotScene> ending(scene);
            WaitForText("メニューアイコン");
            // The help puts out the board's tab alone.
            for (const auto& other : guides)
                EXPECT_EQ(WaitFor<PomletMainFooter>()->IsOn(other.tab), other.tab != Tab::Bbs)
                    << "the help lights " << other.name;
            WaitFor("TutorialTipsImage/guideImage");
            Advance(0.5);
            // The picture's bottom-right corner stands 18 right of and 5 above the menu button's place.
            const Rect picture = Find<RectTransform>("TutorialTipsImage/guideImage")->WorldBounds();
            const Vec3 button = Find("PomletMainFooter/menuToggle")->WorldPosition();
            EXPECT_NEAR(picture.Max().x, button.x + 18, 0.5) << "the help's picture stands aside";
            EXPECT_NEAR(picture.y, button.y + 5, 0.5) << "the help's picture stands higher or lower";
            Picture("help");
            ReadBalloon("メニューアイコン");
            const auto again = [&] {
                const Ref<TutorialPotScene> now = FindComponent<TutorialPotScene>();
                return now && now.Get() != ending.Lock().Get();
            };
            RunUntil([&] { return FindComponent<PotScene>() || again() || PopupShown() || IsShown("startButton"); },
                     "the end of the tutorial");
            if (FindComponent<PotScene>())
                return;
            ++failuresSeen;
            if (IsShown("startButton"))
                throw BackAtTheTitle{};
            if (PopupShown())
                Tap(IsShown("yesButton") ? "yesButton" : "okButton");
            RunUntil([&] { return FindComponent<PotScene>() || again() || IsShown("startButton"); },
                     "the tutorial to open again");
            if (FindComponent<PotScene>())
                return;
            if (IsShown("startButton"))
                throw BackAtTheTitle{};
            scene = FindComponent<TutorialPotScene>();
        }
    }

    template<typename T>
    Ref<T> FindComponent()
    {
        Ref<T> found;
        Scenes::ForEachRoot([&](Node& root) {
            if (!found)
                found = root.GetInChildren<T>();
        });
        return found;
    }

    std::vector<std::string> watchedMenus;
    std::map<std::string, double> menuShownAt;
    /// When each arrow was first seen aimed; the pointers name them, and are never followed.
    std::vector<std::pair<double, const Tutorial::TutorialArrow*>> arrowsAimedAt;
    int failuresSeen = 0;
    bool visitedTreeBore = false;
    bool shots = false;
    Ref<TutorialPotScene> scene;
};

} // namespace Verant::Pomlet
