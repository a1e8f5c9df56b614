#pragma once

#include "support/UiSearch.h"
#include "support/game/GameJourney.h"
#include "support/game/IslandTouch.h"

#include "app/core/TemporaryData.h"
#include "app/core/TemporaryKey.h"
#include "app/core/UserPrefs.h"
#include "app/core/layer/ILayerHandler.h"
#include "app/core/scene/FadeLayer.h"
#include "app/core/scene/ISceneHandler.h"
#include "app/field/PotCellObject.h"
#include "app/field/PotObject.h"
#include "app/field/tree/TreeObject.h"
#include "app/friend/FriendListLayer.h"
#include "app/home/PotMainOperationScene.h"
#include "app/home/PotScene.h"
#include "app/island/PotSceneModel.h"
#include "app/model/IUserModel.h"
#include "app/model/wallet/IUserWalletModel.h"
#include "app/ui/header/GlobalHeader.h"
#include "app/ui/ticker/GlobalTelopBar.h"
#include "app/ui/toast/ToastLayer.h"
#include "app/ui/widgets/Q7Button.h"
#include "app/ui/widgets/Q7Image.h"
#include "app/ui/widgets/Q7InputField.h"
#include "billing/billing.client.h"
#include "chatgen1/roadmap/roadmap.client.h"
#include "engine/core/Time.h"
#include "engine/device/Application.h"
#include "engine/render/Camera.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/input/HitTest.h"
#include "levelup/levelup.pb.h"
#include "loginbonus/loginbonus.client.h"
#include "master/setting_master.pb.h"
#include "myisland/myisland.client.h"
#include "quest/quest.client.h"
#include "sandbox/frame/Context.h"
#include "sandbox/frame/Fault.h"
#include "sandbox/frame/Player.h"
#include "sandbox/services/FriendRules.h"
#include "sandbox/services/TutorialRules.h"
#include "sandbox/state/island.pb.h"
#include "sandbox/state/player.pb.h"
#include "sandbox/state/upload.pb.h"
#include "support/Steps.h"
#include "support/game/SecondPlayer.h"
#include "tree/tree.client.h"
#include "tree/tree.pb.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace Verant::Pomlet {

class HomeJourney : public GameJourney {
protected:
    void ArriveHome() { StartOnTheIsland(); }

    /// The tree bears, a friend comes by and picks a fruit of his own, and the island is loaded anew until the tree
    /// sparkles with the thanks he left. The player's code.
    std::string LeaveAFriendsThanksAtTheTree()
    {
        std::string player;
        sandbox.EditPlayer([&](Sandbox::Player self) { player = self.Mycode(); });
        sandbox.Edit([&](Sandbox::Context& context) {
            Sandbox::TutorialRules::RipenHomeTree(context, context.PlayerByMycode(player));
        });
        SecondPlayer ben(*this, sandbox, SecondPlayer::NewAccount);
        sandbox.Edit([&](Sandbox::Context& context) {
            Sandbox::FriendRules::Befriend(context.PlayerByMycode(player), context.PlayerByMycode(ben.Mycode()),
                                           context.Now());
        });
        ben.HarvestTreeOf(player);
        Tap("reloadButton");
        WaitForHome();
        const auto tree = WaitFor<TreeObject>();
        RunUntil([&] { return tree->GetTreeAction() == TreeAction::OwnerBonus; }, "the tree's sparkle");
        return player;
    }

    /// Taps the tree and waits for the action to play out, until the tree offers the next one.
    void TapTree(TreeAction next)
    {
        const auto tree = WaitFor<TreeObject>();
        TapAt(TreeCrown());
        RunUntil([&] { return tree->GetTreeAction() == next; }, "the tree's next action");
        Advance(2); // The action's last steps, after the tree has shown what comes next.
    }

    /// The next game day for the tree, which takes one watering of its owner a day: the day's watering is dated back
    /// a day, and the island is loaded anew to hear of it.
    void WaitForTheNextDaysWatering()
    {
        sandbox.EditPlayer([](Sandbox::Player player) {
            auto& island = player.State<stored::Island>();
            island.set_watered_day(island.watered_day() - 1);
        });
        Tap("reloadButton");
        WaitForHome();
        Advance(1);
    }

    /// Taps the guide of a watered tree, which opens the board's watering thread, and closes that again.
    void CloseTheWateringThread()
    {
        const auto tree = WaitFor<TreeObject>();
        TapAt(TreeCrown());
        WaitFor("BbsPageLayer");
        WaitForText("headerSocialSubject", "お水ちょうだい！");
        // The composer opens on the thread with the tree's words ready; left as they are, it closes without asking.
        WaitFor("BbsCreateCommentLayer");
        EXPECT_TRUE(Find<Q7InputField>("inputDescription")->GetText().ends_with("にお水をお願いします。"));
        Advance(1);
        PressBack();
        WaitForGone("BbsCreateCommentLayer");
        Advance(0.5);
        PressBack();
        WaitForGone("BbsPageLayer");
        // The day's watering is done: the tree takes no more of the player's water until the next day.
        RunUntil([&] { return tree->GetTreeAction() == TreeAction::Peeping; }, "the tree's next action");
        Advance(2);
    }

    /// Taps the tree's balloon and waits for the watering it asks for.
    void WaterThroughTheBalloon(TreeObject& tree)
    {
        TapAt(OnScreen(tree.GetIconPosition()));
        RunUntil([&] { return sandbox.CallCount(::tree::Tree::WaterV2) == 1; }, "the watering");
    }

    /// Drags the island sideways, from a point where nothing else takes the drag, until the tree's crown stands
    /// within a few pixels of the middle of `area` across.
    void DrawTheIslandUntilTheCrownStandsUnder(const Rect& area)
    {
        for (int drag = 0; drag < 4; ++drag) {
            const float way = area.Center().x - TreeCrown().x;
            if (std::abs(way) < 4)
                return;
            const auto start = AStartForDraggingTheIsland();
            ASSERT_TRUE(start) << "no free point to drag the island from";
            Drag(*start, *start + Vec2(way, 0));
        }
        const float left = std::abs(area.Center().x - TreeCrown().x);
        ASSERT_LT(left, 4) << "the island stops short of drawing the crown under the area";
    }

    /// Steps `frames` frames with nothing moved, and checks that the place the tree's balloon floats from stays put.
    void ExpectTheBalloonStaysPut(TreeObject& tree, int frames)
    {
        const Vec3 settled = tree.Overhead()->GetNode().WorldPosition();
        for (int frame = 0; frame < frames; ++frame) {
            Advance(1.0 / 60);
            ASSERT_EQ(tree.Overhead()->GetNode().WorldPosition(), settled) << "moved at frame " << frame;
        }
    }
};

} // namespace Verant::Pomlet
