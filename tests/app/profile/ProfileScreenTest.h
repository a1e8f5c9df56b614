#pragma once

#include "support/game/ScreenTest.h"

#include "app/core/TimeUtility.h"
#include "app/master/MasterHandler.h"
#include "app/profile/ProfileData.h"
#include "profile/profile.pb.h"

#include <google/protobuf/text_format.h>

#include <string>

namespace Verant::Pomlet {

/// A profile screen on the game's canvases, fed with profiles written as the server's text format.
class ProfileScreenTest : public ScreenTest {
protected:
    ProfileScreenTest() { TimeUtility::UpdateServerTime(1'778'911'200'000); }

    /// A profile as the server would send it, such as "friend_status: FRIEND".
    Ref<ProfileData> Profile(const std::string& text, int creatures = 0)
    {
        ::profile::ProfileInfo info;
        google::protobuf::TextFormat::ParseFromString(text, &info);
        for (int index = 0; index < creatures; ++index)
            info.add_pomlet_info_list()->set_name("Maru");
        return Make<ProfileData>(info, *master);
    }

    Ref<MasterHandler> master = Make<MasterHandler>(Weak<INetworkHandler>());
};

} // namespace Verant::Pomlet
