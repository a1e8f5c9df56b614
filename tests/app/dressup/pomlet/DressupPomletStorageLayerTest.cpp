/*
 * Opens the creature picker in its two modes, storage and take-off, and reads the state of its
 * rows from the active nodes in them. The fixture fills a species repository with one normal and
 * one dark kind, and makes creatures that point to those kinds or to a missing one. In take-off
 * mode the test supplies two callbacks: one accepts or refuses a new number of checked rows, the
 * other tells whether a further row may be checked. Rows are found by the creature's uid, which
 * also serves as its name.
 */
#include "support/game/ScreenTest.h"

#include "app/core/TimeUtility.h"
#include "app/dressup/pomlet/DressupPomletStorageLayer.h"
#include "app/master/creatures/PomletMasterRepository.h"
#include "app/model/account/PomletProperty.h"
#include "engine/core/Shared.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Toggle.h"

#include "enum/pomlet_enum.pb.h"
#include "master/pomlet_master.pb.h"
#include "pomlet/pomlet.pb.h"

namespace Verant::Pomlet {

namespace {

class DressupPomletStorageLayerTest : public ScreenTest {
protected:
    DressupPomletStorageLayerTest()
    {
        // The server time is shared by the whole process, so setting it here needs the Reset in
        // TearDown; otherwise later tests would run with this clock.
        TimeUtility::UpdateServerTime(0);
        ::master::ClientPomletMasterData data;
        data.set_checksum("kinds");
        for (auto [id, category] :
             {std::pair{"light", ::pomlet_enum::NORMAL}, std::pair{"dark", ::pomlet_enum::YAMI}}) {
            auto& row = *data.add_pomlet_list();
            row.set_pomlet_id(id);
            row.set_category(category);
        }
        species.UpdateMaster(Share(std::move(data)));
    }

    void TearDown() override
    {
        ScreenTest::TearDown();
        TimeUtility::Reset();
    }

    // The uid doubles as the name, while the species id is what the repository is asked with.
    // "gone" is in no row of the master data and stands for an unknown kind.
    static Ref<PomletProperty> Creature(const std::string& uid, const std::string& speciesId)
    {
        ::pomlet::PomletInfo info;
        info.set_pomlet_uid(uid);
        info.set_pomlet_id(speciesId);
        info.set_name(uid);
        return Make<PomletProperty>(info);
    }

    DressupPomletStorageLayer::PomletProperties Creatures() const
    {
        return {Creature("a", "light"), Creature("b", "dark"), Creature("c", "gone")};
    }

    /// The box a take-off cell shows: "on", "off" (may be checked) or "disabled" (the limit is reached).
    std::string Box(const std::string& uid)
    {
        // The names of the active boxes are joined with "+", so two boxes showing at once give
        // "on+off" and none gives an empty text. A plain "on" therefore also proves that the other
        // two are hidden.
        const Ref<Node> cell = Find(uid);
        std::string shown;
        for (const auto& [name, box] : {std::pair{"checkboxOnBg", "on"}, std::pair{"checkboxOffBg", "off"},
                                        std::pair{"checkboxDisable", "disabled"}})
            if (cell->FindDescendant(name)->IsActiveInHierarchy())
                shown += shown.empty() ? box : std::string("+") + box;
        return shown;
    }

    bool DarkBackground(std::string_view uid) { return Find(uid)->Find("bgYamiObject")->IsActiveInHierarchy(); }

    PomletMasterRepository species;
};

} // namespace

TEST_F(DressupPomletStorageLayerTest, ADarkCreatureHasItsOwnBackgroundOnlyAmongTheStoredOnes)
{
    for (const auto type : {DressupPomletStorageLayer::Type::Storage, DressupPomletStorageLayer::Type::TakeOff}) {
        const auto picker = Open(layers->AddLayerAsync<DressupPomletStorageLayer>(
            LayerType::Middle, SubLayerType::DressupPomletStorageLayer));
        if (type == DressupPomletStorageLayer::Type::Storage)
            picker->SetupForStorage(Creatures(), {}, {}, "a", false, 3, species);
        else
            picker->SetupForTakeOff(Creatures(), {}, {this, [](int) { return true; }}, {this, [](int) { return true; }},
                                    species);
        Step(2);
        EXPECT_FALSE(DarkBackground("a"));
        EXPECT_EQ(DarkBackground("b"), type == DressupPomletStorageLayer::Type::Storage)
            << "the rows of creatures wearing an item carry no kind: " << static_cast<int>(type);
        EXPECT_FALSE(DarkBackground("c")) << "a creature of no known kind";
        // The next round opens a picker with the same uids, so this one has to be gone first or a
        // search could find its rows.
        Await(layers->ClearLayerAsync(LayerType::Middle));
    }
}

// A creature's name is the player's own typing: its row shows the tags and places in it as typed.
TEST_F(DressupPomletStorageLayerTest, ARowShowsTheCreaturesNameAsTyped)
{
    ::pomlet::PomletInfo info;
    info.set_pomlet_uid("m");
    info.set_pomlet_id("light");
    // The name holds markup tags and a format place. The check reads the plain text, from which
    // tags taken as markup would be missing.
    info.set_name("<b>{0}</b>");
    const auto picker = Open(
        layers->AddLayerAsync<DressupPomletStorageLayer>(LayerType::Middle, SubLayerType::DressupPomletStorageLayer));
    picker->SetupForStorage({Make<PomletProperty>(info)}, {}, {}, "m", false, 3, species);
    Step(2);
    EXPECT_EQ(Find<Text>("m/pomletName")->PlainText(), "<b>{0}</b>");
}

TEST_F(DressupPomletStorageLayerTest, ACheckOverTheLimitIsUndoneAndEveryBoxShowsWhetherItMayBeChecked)
{
    constexpr int Limit = 2;
    DressupPomletStorageLayer::PomletProperties creatures;
    std::vector<std::string> uids;
    // Twelve rows are more than fit in view, so the last one has to be scrolled to before it can
    // be tapped.
    for (int index = 0; index < 12; ++index) {
        uids.push_back("p" + std::to_string(index));
        creatures.push_back(Creature(uids.back(), "light"));
    }
    int refused = 0;
    const auto picker = Open(
        layers->AddLayerAsync<DressupPomletStorageLayer>(LayerType::Middle, SubLayerType::DressupPomletStorageLayer));
    // Both callbacks receive a number of checked rows but differ by one step. The first judges the
    // number a tap would lead to: with two checked, a third asks with 3 and is refused. The second
    // judges the present number: 2 < 2 is false, so the unchecked boxes turn to "disabled".
    picker->SetupForTakeOff(creatures, {},
                            {this,
                             [&refused](int count) {
                                 refused += count > Limit ? 1 : 0;
                                 return count <= Limit;
                             }},
                            {this, [](int count) { return count < Limit; }}, species);
    Step(2);
    EXPECT_EQ(Box("p0"), "off");

    Tap("p0");
    // The first row is checked by tapping the cell and the second by tapping its checkbox, as both
    // must lead to the same result.
    Tap(*Find("p1")->FindDescendant("checkbox"));
    Step(1);
    EXPECT_EQ(Box("p0"), "on");
    EXPECT_EQ(Box("p1"), "on");
    EXPECT_EQ(Box("p2"), "disabled");

    // Refused by the cell and by its box, before and after a scroll.
    Tap("p2");
    Step(1);
    Tap(*Find("p3")->FindDescendant("checkbox"));
    Step(1);
    // One refusal for each try: a "disabled" box still passes the tap on to the first callback.
    // The toggle has to be off again afterwards, or the row would look free while it counted as
    // checked.
    EXPECT_EQ(refused, 2);
    for (const char* uid : {"p2", "p3"}) {
        EXPECT_EQ(Box(uid), "disabled") << uid;
        EXPECT_FALSE(Find(uid)->FindDescendant("checkbox")->Get<Toggle>()->IsOn()) << uid;
    }
    Drag("p6", {0, 600});
    Step(10);
    // The reference stays valid because nothing is added to uids after this point.
    const std::string& far = uids.back();
    Tap(far);
    Step(1);
    EXPECT_EQ(refused, 3);
    EXPECT_EQ(Box(far), "disabled");

    // One fewer checked: every box in sight may be checked again.
    Drag(far, {0, -1200});
    Step(10);
    // This brings the number down to 1, which is under the limit, so p2 may be checked again while
    // p1 keeps its check.
    Tap("p0");
    Step(1);
    EXPECT_EQ(Box("p0"), "off");
    EXPECT_EQ(Box("p2"), "off");
    EXPECT_EQ(Box("p1"), "on");
}

} // namespace Verant::Pomlet
