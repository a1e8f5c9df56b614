#pragma once

#include "support/game/FaultLoop.h"
#include "support/game/ParkGameJourney.h"
#include "support/game/ParkRoomGuest.h"

#include "engine/device/Input.h"
#include "sandbox/state/account.pb.h"

#include <memory>
#include <string>

namespace Verant::Pomlet {

/// A way of the fault loop in the park, beside Mimi, who comes over the real streams as another player's client.
class FaultLoopPark : public FaultLoop {
protected:
    /// Signs a new player up and seats a Mimi of her own in the gate, where the room shows her.
    void SignUpBesideMimi()
    {
        Tap("signupButton");
        Tap("agreeButton");
        WaitForHome();
        mycode = sandbox.State<stored::Account>().mycode();
        sandbox.EditPlayer([&](Sandbox::Player player) { mid = player.Mid(); });
        // Mimi of the last run has left the gate.
        mimi.reset();
        AsAnother([&] {
            mimi = std::make_unique<ParkRoomGuest>(*this, sandbox, "mimi");
            mimi->StandAt({30, 26, 0}, {34, 27, 0});
            // Heard back once the server read her stream's first line, where a fault meant for the game's would strike.
            mimi->HeardUntilNow();
        });
    }

    /// From the island's visit menu into the park's gate, until `arrived` says that the room is there.
    void IntoThePark(FunctionRef<bool()> arrived)
    {
        if (TouchPointOf("parkButton")) {
            if (TapWhenStill("parkButton") && !StepUntil([&] { return arrived() || PopupShown(); }, 15))
                lastTrouble = "the park's button was tapped, but no room came";
            return;
        }
        if (TapWhenStill("visitToggle"))
            StepUntil([&] { return TouchPointOf("parkButton") || PopupShown(); }, 2);
    }

    /// Says a line through the bar that `chatButton` opens, until `kept` says that the server took it.
    void SayALine(const char* chatButton, const char* line, FunctionRef<bool()> kept)
    {
        if (!IsShown("chatInputField")) {
            if (TapWhenStill(chatButton))
                StepUntil([&] { return IsShown("chatInputField") || PopupShown(); }, 5);
            return;
        }
        // A failure's popup that comes up, before the bar is tapped or while it is, covers it: the next round closes
        // the popup first.
        if (!TypeWhenStill("chatInputField", line))
            return;
        Input::Send(KeyInput{Key::Enter});
        if (!StepUntil([&] { return kept() || PopupShown(); }, 10))
            lastTrouble = "the line was said, but the room's log never kept it";
    }

    std::string mycode;
    std::uint64_t mid = 0;
    std::unique_ptr<ParkRoomGuest> mimi;
};

} // namespace Verant::Pomlet
