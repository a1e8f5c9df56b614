#include "support/game/ScreenTest.h"

#include "app/core/layer/SubLayerType.h"
#include "app/localization/LocalizeManager.h"
#include "app/tutorial/TutorialDefine.h"
#include "app/tutorial/overlays/TutorialArrow.h"
#include "app/tutorial/overlays/TutorialCenterImage.h"
#include "app/tutorial/overlays/TutorialPointer.h"
#include "app/tutorial/overlays/TutorialToast.h"
#include "app/ui/items/SpriteHolder.h"
#include "app/ui/toast/ToastLayer.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Verant::Pomlet {

namespace {

/// Where the centre picture's template puts its frame, below the balloon.
constexpr float CenterImageTop = -440;

using namespace Tutorial;

class TutorialOverlaysTest : public ScreenTest {
protected:
    TutorialOverlaysTest()
    {
        camera->SetMain(true);
        camera->SetSize(6.67f);
    }

    Ref<Camera> camera = Node::Create("camera")->Add<Camera>();
};

} // namespace

// A creature and its dropping lie just under the words of the lesson's balloon: the pointer that names the one and
// the arrow at the other would lie over the text, so they stand beside what they mark instead, under the balloon, in
// every language and with the messages that such lessons show.
TEST_F(TutorialOverlaysTest, MarkersUnderTheBalloonStandBesideWhatTheyMarkInEveryLanguage)
{
    const TutorialMessageType messages[] = {TutorialMessageType::Hom2, TutorialMessageType::Hungry1,
                                            TutorialMessageType::Verera3};
    for (const char* language : {"ja", "en", "zh-TW"}) {
        LocalizeManager::Instance().SetCurrentLang(language);
        for (const TutorialMessageType message : messages) {
            SCOPED_TRACE(testing::Message() << language << " " << static_cast<int>(message));
            const auto toast =
                Open(layers->AddLayerAsync<TutorialToast>(LayerType::Front, SubLayerType::TutorialToast));
            toast->Setup({}, {Define::Message(message)});
            RunUntil([&] { return IsShown("TutorialToast/nextIcon"); }, "the message typed");
            Advance(0.3);
            const Rect card = BoundsOf("TutorialToast/card");
            const Rect lines = toast->WordsBounds().value_or(card);
            const Vec3 creature = camera->ScreenToWorld({card.Center().x, lines.y - 10});
            const Vec3 dropping = camera->ScreenToWorld({card.x + card.width * 0.8f, lines.y - 10});
            const auto pointer = Open(
                layers->AddLayerOverlappingAsync<TutorialPointer>(LayerType::Front, SubLayerType::TutorialPointer));
            pointer->Setup(creature, {}, Localize("おなか"));
            const auto arrow =
                Open(layers->AddLayerAsync<TutorialArrow>(LayerType::Front, SubLayerType::TutorialArrow));
            arrow->Setup(dropping, {0, 0.5f, 0});
            Advance(0.5);

            const std::optional<Rect> words = toast->WordsBounds();
            ASSERT_TRUE(words);
            EXPECT_FALSE(pointer->MarkerBounds().Overlaps(*words)) << "the pointer covers the text";
            EXPECT_FALSE(arrow->Bounds().Overlaps(*words)) << "the arrow covers the text";
            Screenshot(Format("{0}-{1}", language, static_cast<int>(message)));
            Await(
                layers->RemoveLayerAsync(LayerType::Front, {SubLayerType::TutorialToast, SubLayerType::TutorialPointer,
                                                            SubLayerType::TutorialArrow}));
            Advance(0.5);
        }
    }
    LocalizeManager::Instance().SetCurrentLang("ja");
}

// Under the foot of a balloon, below its words, the arrow and the pointer stand where they were aimed, over the card.
TEST_F(TutorialOverlaysTest, MarkersUnderTheBalloonsFootStayWhereTheyWereAimed)
{
    const auto toast = Open(layers->AddLayerAsync<TutorialToast>(LayerType::Front, SubLayerType::TutorialToast));
    toast->Setup({}, {"ポムレット"});
    RunUntil([&] { return IsShown("TutorialToast/nextIcon"); }, "the message typed");
    Advance(0.3);
    const Rect card = BoundsOf("TutorialToast/card");
    const Vec3 spot = camera->ScreenToWorld({card.Center().x, card.y - 10});
    const auto pointer =
        Open(layers->AddLayerOverlappingAsync<TutorialPointer>(LayerType::Front, SubLayerType::TutorialPointer));
    pointer->Setup(spot, {}, Localize("おなか"));
    const auto arrow = Open(layers->AddLayerAsync<TutorialArrow>(LayerType::Front, SubLayerType::TutorialArrow));
    arrow->Setup(spot, {0, 0.5f, 0});
    Advance(0.5);

    EXPECT_TRUE(arrow->Bounds().Overlaps(card)) << "the arrow's place lies below the balloon";
    EXPECT_NEAR(arrow->ScreenPosition().x, arrow->AimedTip().x, 0.5f) << "the arrow moved aside";
    EXPECT_TRUE(pointer->MarkerBounds().Overlaps(card)) << "the pointer's place lies below the balloon";
    EXPECT_TRUE(IsShown("TutorialPointer/icon")) << "the pointer moved aside";
    Screenshot("foot");
}

// A lesson's picture stands at its template's place while the player reads every message of it, in every language,
// and lower only where a message takes so many lines that its words would reach the picture there: it never covers
// them, and it never leaves its place for the card's margin alone.
TEST_F(TutorialOverlaysTest, ALessonsPictureLeavesItsPlaceOnlyForTheBalloonsWordsInEveryLanguage)
{
    using Messages = std::vector<TutorialMessageType>;
    const std::pair<GuideImageType, Messages> lessons[] = {
        {GuideImageType::Verera, {TutorialMessageType::Verera1, TutorialMessageType::Verera2}},
        {GuideImageType::Water, {TutorialMessageType::Tree4}},
        {GuideImageType::Fruits, {TutorialMessageType::Harvest3, TutorialMessageType::Harvest4}},
        {GuideImageType::Medicine, {TutorialMessageType::Recipe}},
    };
    for (const char* language : {"ja", "en", "zh-TW"}) {
        LocalizeManager::Instance().SetCurrentLang(language);
        for (const auto& [picture, messages] : lessons) {
            const auto toast =
                Open(layers->AddLayerAsync<TutorialToast>(LayerType::Front, SubLayerType::TutorialToast));
            std::vector<std::string> texts;
            for (const TutorialMessageType message : messages)
                texts.push_back(Define::Message(message));
            toast->Setup({}, texts);
            Open(layers->AddLayerAsync<TutorialCenterImage>(LayerType::Front, SubLayerType::TutorialCenterImage))
                ->Setup(picture);
            for (int index = 0; index < static_cast<int>(messages.size()); ++index) {
                SCOPED_TRACE(testing::Message() << language << " " << static_cast<int>(messages[index]));
                RunUntil([&] { return toast->CurrentMessageIndex() == index && IsShown("TutorialToast/nextIcon"); },
                         "the message typed");
                Advance(0.3);
                const Rect picture = BoundsOf("TutorialCenterImage/frame");
                const Ref<RectTransform> frame = Find<RectTransform>("TutorialCenterImage/frame");
                const std::optional<Rect> words = toast->WordsBounds();
                ASSERT_TRUE(words);
                EXPECT_FALSE(picture.Overlaps(*words)) << "the picture lies over the balloon's words";
                // How far below its place it stands, in world units.
                const float lowered =
                    (CenterImageTop - frame->AnchoredPosition().y) * picture.height / frame->LocalRect().height;
                EXPECT_GE(lowered, 0);
                if (lowered > 0.5f)
                    EXPECT_GT(picture.Max().y + lowered, words->y) << "the picture left its place for no words";
                Screenshot(Format("picture-{0}-{1}", language, static_cast<int>(messages[index])));
                TapAt({toast->CardBounds().Center().x, toast->CardBounds().Max().y - 20});
            }
            Await(layers->RemoveLayerAsync(LayerType::Front,
                                           {SubLayerType::TutorialToast, SubLayerType::TutorialCenterImage}));
            Advance(0.5);
        }
    }
    LocalizeManager::Instance().SetCurrentLang("ja");
}

// Another feature's tutorial balloon comes with its texts in the player's language already: they show as they are,
// and nothing is looked up again among the tutorial's own texts.
TEST_F(TutorialOverlaysTest, ATutorialMessageFromAnotherFeatureShowsItsTextsAsGiven)
{
    LocalizeManager::Instance().SetCurrentLang("zh-TW");
    bool closed = false;
    OpenTutorialMessage(*layers, {this, [&] { closed = true; }}, {"歡迎來到<b>商店</b>"});
    RunUntil([&] { return ShowsText("歡迎來到"); }, "the balloon's text");
    const auto toast = layers->GetLayer<TutorialToast>(LayerType::Front, SubLayerType::TutorialToast);
    RunUntil([&] { return !toast->IsTyping(); }, "the text typed");
    TapAt({200, 600});
    RunUntil([&] { return closed; }, "the balloon gone");
    LocalizeManager::Instance().SetCurrentLang("ja");
}

// A toast that comes while the balloon shows slides in at the top over it, and stays there when the balloon's next
// message takes more lines than the first and the balloon grows.
TEST_F(TutorialOverlaysTest, AToastStaysAtTheTopOverTheBalloonWhenALongerMessageMakesItGrow)
{
    const auto balloon = Open(layers->AddLayerAsync<TutorialToast>(LayerType::Front, SubLayerType::TutorialToast));
    balloon->Setup({}, {"はじめまして", "いちばん<br>にばん<br>さんばん<br>よんばん<br>ごばん<br>ろくばん<br>ななばん"},
                   TutorialToast::Texts::Translated);
    RunUntil([&] { return IsShown("TutorialToast/nextIcon"); }, "the first message typed");
    layers->AddToast(ToastType::None, "クエストを達成しました", WithHeader::Yes, 10);
    Advance(1);
    const Ref<ToastLayer> toast = layers->CurrentToasts().at(0);
    const Rect first = balloon->CardBounds();
    const Rect atTheTop = toast->BoxBounds();
    EXPECT_TRUE(atTheTop.Overlaps(first)) << "the toast moved off the balloon";

    // The toast over the balloon's top takes a tap there: the balloon is read on at its foot.
    TapAt({first.Center().x, first.y + 20});
    RunUntil([&] { return balloon->CurrentMessageIndex() == 1 && IsShown("TutorialToast/nextIcon"); },
             "the second message typed");
    Advance(0.5);
    Screenshot("grown");
    ASSERT_LT(balloon->CardBounds().y, first.y) << "the longer message made the balloon no taller";
    EXPECT_NEAR(toast->BoxBounds().y, atTheTop.y, 0.5f) << "the toast moved for the grown balloon";
}

} // namespace Verant::Pomlet
