#include "support/game/ScreenTest.h"

#include "app/core/TimeUtility.h"
#include "app/dressup/pomlet/DressupPomletStorageLayer.h"
#include "app/master/creatures/PomletMasterRepository.h"
#include "app/model/account/PomletProperty.h"
#include "engine/core/Shared.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

#include "enum/pomlet_enum.pb.h"
#include "master/pomlet_master.pb.h"
#include "pomlet/pomlet.pb.h"

namespace Verant::Pomlet {

namespace {

class DressupPomletStorageLayerTest : public ScreenTest {
protected:
    DressupPomletStorageLayerTest()
    {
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

    bool DarkBackground(std::string_view uid) { return Find(uid)->Find("bgYamiObject")->IsActiveInHierarchy(); }

    PomletMasterRepository species;
};

} // namespace

TEST_F(DressupPomletStorageLayerTest, ADarkCreatureHasItsOwnBackgroundInBothListsAndAnUnknownKindNone)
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
        EXPECT_TRUE(DarkBackground("b")) << static_cast<int>(type);
        EXPECT_FALSE(DarkBackground("c")) << "a creature of no known kind";
        Await(layers->ClearLayerAsync(LayerType::Middle));
    }
}

} // namespace Verant::Pomlet
