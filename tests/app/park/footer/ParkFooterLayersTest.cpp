/*
 * Plays the park's three footer layers on a test screen with taps, flicks and stepped time, and
 * checks their side panels, the bar that makes way for them and the buttons that are switched off.
 * Each test opens a layer and hands it the setup from FooterSetup, whose callbacks write into the
 * fixture's fields. Panels take time to move, so a test advances the clock after a gesture before
 * it looks at where they ended up.
 */
#include "support/game/ScreenTest.h"

#include "app/park/footer/ParkFooterLayerBase.h"
#include "app/park/footer/ParkFooterLayerMassField.h"
#include "app/park/footer/ParkFooterLayerVox.h"
#include "app/ui/widgets/Q7Button.h"
#include "chatgen1/system/masterdata.pb.h"
#include "engine/core/Shared.h"
#include "engine/scene/Node.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Panel.h"
#include "engine/ui/RectTransform.h"
#include "master/trick_master.pb.h"

#include <string>
#include <vector>

namespace Verant::Pomlet::Park {
namespace {

using Event = ParkFooterSidePanelTransitionEvent;

// The id is "spell" followed by the text, so "/hop" becomes "spell/hop", the id that the mass
// field's test uses to select a target.
SpellPtr Spell(const std::string& text, int viewOrder)
{
    auto spell = MakeShared<::master::MstZodovodiSpell>();
    spell->set_mst_zodovodi_spell_id("spell" + text);
    spell->set_spell_text(text);
    spell->set_view_order(viewOrder);
    return spell;
}

class ParkFooterLayersTest : public ScreenTest {
protected:
    ParkFooterSetup FooterSetup(bool hideKey = false, int phrases = 3)
    {
        ParkFooterSetup setup;
        for (const char* text : {"/log", "/hop", "/sleep", "/gas", "/stamp", "/rain"})
            setup.spells.push_back(Spell(text, 10));
        for (int id = 1; id <= phrases; ++id) {
            auto phrase = MakeShared<::system_::MessageTemplate>();
            phrase->set_msg_id(id);
            phrase->set_msg_nm("よろしくね" + std::to_string(id));
            setup.templates.push_back(phrase);
        }
        setup.ddList = ParkFooterVerEraPanel::SelectionAmounts();
        setup.hideKey = hideKey;
        // Casts and reloads are noted in the fixture, while the message callbacks do nothing. The
        // two questions at the end both answer no: no tap hits an object of the area, and the log
        // is closed.
        setup.onSpellSelect = {this, [this](const SpellPtr& spell) { cast.push_back(spell->spell_text()); }};
        setup.onTemplate = {this, [](Ref<const ::system_::MessageTemplate>) {}};
        setup.onChatMessage = {this, [](const std::string&, const ChatSendResult&, const std::string&) {}};
        setup.onWritingMessage = {this, [](bool) {}};
        setup.onReload = {this, [this] { ++reloads; }};
        setup.checkAreaStateObjectTap = [](Vec2) { return false; };
        setup.isLogOpen = [] { return false; };
        return setup;
    }

    // Call this before the gesture whose events matter. Nothing empties the list during a test, so
    // a later comparison covers every event since this call.
    void Record(const ParkFooterSidePanelBase& panel)
    {
        subscriptions.Add(
            panel.TransitionEventObservable().Subscribe(this, [this](Event event) { events.push_back(event); }));
    }

    std::vector<std::string> Listed(const ParkFooterSidePanelBase& panel)
    {
        std::vector<std::string> texts;
        for (const auto& item : panel.Items())
            texts.push_back(item->Data()->Text());
        return texts;
    }

    std::vector<std::string> cast;
    std::vector<Event> events;
    int reloads = 0;
    // Declared after the lists, so it is destroyed before them, and no callback is left holding on
    // to a list that is already gone.
    SubscriptionGroup subscriptions;
};

TEST_F(ParkFooterLayersTest, TheClubsPanelsComeInFromTheSidesByAFlickInTheAreasColour)
{
    const auto footer = Open(layers->AddLayerAsync<ParkFooterLayerVox>(LayerType::Back, SubLayerType::ParkFooterVox));
    footer->Setup(FooterSetup());
    Advance(0.5);
    auto& spells = footer->ZodOvodiPanel();
    auto& phrases = footer->TemplateMessagePanel()->Panel();
    EXPECT_EQ(Listed(spells).size(), 6U) << "the club lists every spell";
    Record(spells);

    Flick("spellOpenFlick", {-200, 0});
    EXPECT_FALSE(spells.IsOpen()) << "a flick to the left opens only the phrases";
    Flick("spellOpenFlick", {200, 0});
    Advance(0.5);
    EXPECT_TRUE(spells.IsOpen());
    // The comparison is exact, so it also proves that the flick to the left raised no event. This
    // panel reports only the start and the end of opening; the mass field's panel reports its
    // slide in between as well.
    EXPECT_EQ(events, (std::vector{Event::OpenStart, Event::OpenComplete}));
    Tap("spellList/spellItem");
    EXPECT_FALSE(cast.empty());
    Flick("phraseOpenFlick", {-200, 0});
    Advance(0.5);
    EXPECT_TRUE(phrases.IsOpen());
    footer->SetColor("#3A7BD5");
    // A string that is not a colour must leave the previous one in place, which the next check
    // relies on.
    footer->SetColor("no colour");
    EXPECT_EQ(Find<Graphic>("spellBackground")->GetColor(), *Color::Parse("#3A7BD5"));
    Screenshot("open");

    // While the tricks are open, the verera amounts take their place; closed, only the tab makes way.
    footer->OpenDdPanel({this, [](std::int32_t) {}}, {this, [] {}}, 100);
    Advance(0.5);
    EXPECT_FALSE(IsShown("spellList/spellItem")) << "the tricks make way";
    footer->CloseDdPanel();
    Advance(0.5);
    EXPECT_TRUE(IsShown("spellList/spellItem"));
    Tap("spellCloseButton");
    Advance(0.5);
    EXPECT_FALSE(spells.IsOpen());
    footer->OpenDdPanel({this, [](std::int32_t) {}}, {this, [] {}}, 100);
    Advance(0.5);
    // The tab makes way by shrinking to scale 0 and comes back at scale 1, so its scale is read
    // here rather than whether it is shown.
    EXPECT_EQ(Find("spellOpenFlick")->FindDescendant("spellOpenButton")->LocalScale(), Vec3(0));
    footer->CloseDdPanel();
    Advance(0.5);
    EXPECT_EQ(Find("spellOpenFlick")->FindDescendant("spellOpenButton")->LocalScale(), Vec3(1));
}

TEST_F(ParkFooterLayersTest, TheStreetsPhrasesCloseBackToTheirFirstEntryWhereItStoodBefore)
{
    const auto footer = Open(layers->AddLayerAsync<ParkFooterLayer>(LayerType::Back, SubLayerType::ParkFooter));
    footer->Setup(FooterSetup(false, 6));
    Advance(0.5);
    ParkFooterSidePanelBase& phrases = footer->TemplateMessagePanel()->Panel();
    ASSERT_EQ(phrases.Items().size(), 6U);
    // Taken as a copy while the panel is still closed, since opening and closing it moves the
    // entry.
    const Vec3 first = phrases.Items().front()->GetNode().WorldPosition();

    Tap("phraseSwitch");
    Advance(0.5);
    ASSERT_TRUE(phrases.IsOpen());
    Tap("phraseSwitch");
    Advance(0.5);
    ASSERT_FALSE(phrases.IsOpen());
    const Vec3 again = phrases.Items().front()->GetNode().WorldPosition();
    // Only the height is compared, with a small tolerance for the rounding of the movement.
    EXPECT_NEAR(again.y, first.y, 0.01f) << "the closed panel shows the first phrase whole, as before it opened";
    Screenshot("phrases-closed");
}

/// How a button is drawn: the colours of its graphics and the faces of its panels, those it shows and those it hides.
std::vector<Color> Look(const Node& button)
{
    std::vector<Color> colors;
    // A lambda can't name itself, so it receives itself as the second argument in order to walk
    // down the children. Hidden children are walked too.
    const auto add = [&](const Node& node, auto& self) -> void {
        for (const Ref<Component>& component : node.Components()) {
            const auto graphic = component.As<Graphic>();
            if (!graphic)
                continue;
            colors.push_back(graphic->GetColor());
            if (const auto panel = graphic.As<Panel>())
                colors.push_back(panel->Fill());
            // Whether the node is active is written as a colour, white or clear, so that one
            // comparison of two lists covers both looks and visibility. A plain graphic adds two
            // entries and a panel three; a node without a graphic adds none, and its own active
            // state is not noted.
            colors.push_back(node.IsActiveSelf() ? Color::White() : Color::Clear());
        }
        for (const Ref<Node>& child : node.Children())
            self(*child, self);
    };
    add(button, add);
    return colors;
}

/// As a room opens its footer: set up as soon as it is given, with the way on from the street's last area off.
Task<> OpenAsARoomDoes(Ref<LayerHandler> layers, ParkFooterSetup setup, std::shared_ptr<Ref<ParkFooterLayer>> footer)
{
    *footer = co_await layers->AddLayerAsync<ParkFooterLayer>(LayerType::Back, SubLayerType::ParkFooter);
    (*footer)->Setup(setup);
    (*footer)->SetupMoveButtons(false, true, false, true, false, {});
}

TEST_F(ParkFooterLayersTest, TheWaysAlongTheStreetShowWhetherTheyLeadOnFromTheFirstFrameTheFooterIsDrawn)
{
    // The opening runs on its own while the test steps the frames, and it puts the footer into
    // this shared holder. The task is kept in a variable so that it lasts for the whole test.
    const auto footer = std::make_shared<Ref<ParkFooterLayer>>();
    const Task<> opening = OpenAsARoomDoes(layers, FooterSetup(), footer);
    std::vector<std::vector<Color>> first;
    // Steps one frame at a time and stops at the first one that shows the button, because
    // advancing by a length of time could skip past the very frame in question. The limit of 120
    // keeps the loop from running forever if the footer never appears.
    for (int frame = 0; frame < 120 && first.empty(); ++frame) {
        Step();
        // Drawn as soon as it is on the canvas, whether or not the room has been given it yet.
        if (IsShown("moveNextButton"))
            for (const char* name : {"moveBackButton", "moveNextButton", "moveUpButton", "moveDownButton"})
                first.push_back(Look(*Find(name)));
    }
    ASSERT_FALSE(first.empty()) << "the footer is shown";
    Advance(1);
    // Proves that the settled state really is the switched-off one. Without this, the comparison
    // below would also pass if the button had never been switched off at all.
    EXPECT_FALSE(Find<Q7Button>("moveNextButton")->IsInteractable());
    EXPECT_TRUE(IsShown("moveNextButton/disable"));
    // The names must stand in the same order as in the loop above, since the looks are matched by
    // index alone.
    int index = 0;
    for (const char* name : {"moveBackButton", "moveNextButton", "moveUpButton", "moveDownButton"})
        EXPECT_EQ(first[index++], Look(*Find(name))) << name << " looks in its first frame as it does after";
    Screenshot("ways-along-the-street");
}

TEST_F(ParkFooterLayersTest, TheMassFieldsBarMakesWayForAPanelAndItsLogSpellIsNotListed)
{
    const auto footer =
        Open(layers->AddLayerAsync<ParkFooterLayerMassField>(LayerType::Back, SubLayerType::ParkFooterMassField));
    footer->Setup(FooterSetup(true));
    Advance(0.5);
    auto& spells = footer->ZodOvodiPanel();
    const std::vector<std::string> listed = Listed(spells);
    // Six spells were handed in, and "/log" is the one left out.
    EXPECT_EQ(listed.size(), 5U);
    EXPECT_EQ(std::ranges::count(listed, "/log"), 0);
    EXPECT_FALSE(Find<Q7Button>("openChatButton")->IsInteractable());
    EXPECT_TRUE(IsShown("openChatButton/disable"));
    Record(spells);

    Tap("openSpellButton");
    Advance(0.5);
    EXPECT_TRUE(spells.IsOpen());
    EXPECT_EQ(events,
              (std::vector{Event::OpenStart, Event::SlideInStart, Event::SlideInComplete, Event::OpenComplete}));
    // A negative height means that the bar has moved down; at rest it stands at 0, as checked once
    // the panel has closed.
    EXPECT_LT(Find<RectTransform>("mainFooter")->AnchoredPosition().y, -100) << "the bar has made way";
    Screenshot("tricks");

    // Picking a target for a trick closes the panel, and it opens again after.
    footer->SetZodOvodiObjectSelection("spell/hop", true);
    Advance(0.5);
    EXPECT_FALSE(spells.IsOpen());
    EXPECT_FLOAT_EQ(Find<RectTransform>("mainFooter")->AnchoredPosition().y, 0);
    // The bar is back while a target is being picked, and its reload button has to work during
    // that time.
    Tap("massFieldReloadButton");
    EXPECT_EQ(reloads, 1);
    // Ending the selection for the same id brings the panel back by itself, without another tap.
    footer->SetZodOvodiObjectSelection("spell/hop", false);
    Advance(0.5);
    EXPECT_TRUE(spells.IsOpen());
    Tap("spellCloseButton");
    Advance(0.5);
    EXPECT_FALSE(spells.IsOpen());
    EXPECT_FLOAT_EQ(Find<RectTransform>("mainFooter")->AnchoredPosition().y, 0);
}

} // namespace
} // namespace Verant::Pomlet::Park
