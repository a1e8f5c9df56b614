/*
 * Times one hat change along two paths and gives the time of the first over that of the second.
 * One path runs through ShopTrying and its ShopHomController stage, the other drives a DressupHom
 * directly. Both start from the same outfit and take the same row of a one-item master table.
 * Assets, master data and stage are set up in that order before the avatars are made, and Wait
 * finishes each task by stepping the frame loop on this thread.
 */
#include "app/assets/AssetHandler.h"
#include "app/core/TimeUtility.h"
#include "app/dressup/DressupHom.h"
#include "app/master/MasterHandler.h"
#include "app/master/items/ItemMasterRepository.h"
#include "app/network/INetworkHandler.h"
#include "app/rigs/avatar/Diz.h"
#include "app/rigs/avatar/ZizIviriza.h"
#include "app/shop/preview/ShopHomController.h"
#include "app/shop/preview/ShopTrying.h"
#include "engine/assets/FolderSource.h"
#include "engine/assets/Resources.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Shared.h"
#include "engine/core/Time.h"
#include "engine/net/Url.h"
#include "engine/render/SortingLayer.h"
#include "engine/scene/Template.h"
#include "enum/gacha_enum.pb.h"
#include "fashion/fashion.pb.h"
#include "master/item_master.pb.h"
#include "support/Figure.h"

#include <google/protobuf/text_format.h>

using namespace Verant::Pomlet;

namespace {

constexpr double FrameSeconds = 1.0 / 60;
// Used for both the master row and the lookup, so the two ids cannot differ.
constexpr const char* Hat = "1001-1-030-F";

// Each step advances the game by a fixed 1/60 s, however long it really takes. A task that is
// already done costs no step. There is no time limit, so pass only tasks that stepping the loop
// can finish.
template<typename T>
T Wait(const Task<T>& task)
{
    while (!task.IsDone())
        FrameLoop::Step(FrameSeconds);
    return task.GetResult();
}

/// The sample world's new player in the strawberry shirt and the denim skirt.
::fashion::Coordinate Outfit()
{
    ::fashion::Coordinate coordinate;
    auto& wearing = *coordinate.mutable_wearing();
    wearing.mutable_shape()->set_id("0-1-001-F");
    wearing.mutable_eye()->set_id("0-1-002-F");
    wearing.mutable_eyebrow()->set_id("0-1-003-F");
    wearing.mutable_nose()->set_id("0-1-004-F");
    wearing.mutable_mouth()->set_id("0-1-005-F");
    wearing.mutable_cheek()->set_id("0-1-006-F");
    wearing.mutable_shoes()->set_id("1001-1-025-F");
    wearing.mutable_tops()->set_id("1001-1-023-F");
    wearing.mutable_bottoms()->set_id("1001-1-024-F");
    return coordinate;
}

} // namespace

// Putting a hat on and taking it off on the shop's try-on stage, through the way every shop's item list tries an
// item, against the same change of the same avatar in the dressing scene.
FIGURE("try-on", 1.25)
{
    TimeUtility::UpdateServerTime(Engine::Time::UnixMilliseconds());
    SortingLayer::Define({"Default", "Pot"});
    const auto assets =
        Make<AssetHandler>(FileUrl((Resources::BuildFolder() / "remote").string()), std::vector<std::string>{});
    Wait(assets->LoadManifestAsync());
    ZizIviriza::SetManager(*assets);

    // The network handler is an empty weak reference, since the item table is filled by hand
    // below.
    const auto master = Make<MasterHandler>(Weak<INetworkHandler>());
    const auto rows = MakeShared<::master::ClientItemMstReply>();
    // Format turns the doubled braces into single ones and {0} into the hat's id, so the parser
    // reads item_list { id: "1001-1-030-F" ... }.
    google::protobuf::TextFormat::ParseFromString(
        Format(R"(checksum: "1" item_list {{ id: "{0}" category: fashion type: ACCESSORY_HEAD }})", Hat), rows.Get());
    master->Item().UpdateMaster(rows);
    const Ref<const ::master::ClientItemMst> hat = master->Item().GetOrDefault(Hat);

    const auto stage = Make<MemorySource>();
    stage->Add("stage.xml", R"(<ShopHomController potSelectCell="32 30" potSingleCell="30 30"
        potDoubleCell="30 30, 34 30" potTripleCell="30 30, 32 32, 34 30" potQuadrupleCell="30 30, 32 32, 34 30, 36 28"/>)");
    const Ref<ShopHomController> preview = stage->Load<Template>("stage")->Instantiate<ShopHomController>();
    preview->SetHandler(*master);
    Wait(preview->CreateAsync(::gacha_enum::FASHION, Outfit(), {}));
    const auto trying = Make<ShopTrying>(preview, nullptr, nullptr, *master);

    // The baseline has an avatar of its own, made from the same outfit.
    const Ref<Diz> rig = Wait(ZizIviriza::CreateSelfAsync(Outfit(), {}, nullptr));
    const auto dressed = Make<DressupHom>(rig, Outfit(), "Pot", ShopHomController::HomOrderInLayer);
    // Both load the hat once before they are timed.
    Wait(trying->ItemEquipAsync(0, hat, false));
    Wait(dressed->UpdateItem(hat.Get()));

    // Against the limit of 1.25, a direct change of 2 ms allows the shop's path 2.5 ms of this
    // thread's processor time.
    const Bench::Reading ratio = Bench::Ratio([&] { Wait(trying->ItemEquipAsync(0, hat, false)); },
                                              [&] {
                                                  // Inside the timed call, so the history's cost
                                                  // counts towards the baseline.
                                                  dressed->PushHistory();
                                                  Wait(dressed->UpdateItem(hat.Get()));
                                              },
                                              {.threadTime = true});
    // The assets are disposed of last, after ZizIviriza, which was given them as its manager.
    dressed->Dispose();
    preview->Clear();
    ZizIviriza::Clear();
    assets->Dispose();
    return ratio;
}
