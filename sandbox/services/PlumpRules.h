#pragma once

// What the park's shared pet is like for everyone, which its service and the room's messages share.

#include "sandbox/frame/Context.h"
#include "sandbox/state/plump.pb.h"

namespace Sandbox::PlumpRules {

inline const stored::PlumpWorld& PlumpWorldOf(Context& context)
{
    return context.World<stored::PlumpWorld>("plump-room");
}

/// The pet's colour, one for everyone: where the feeds have moved it, or where it starts.
inline ::common::ProtoColor RoomColor(Context& context)
{
    const auto& room = context.Shared<stored::PlumpRoom>("plump-room");
    return room.colored() ? room.color() : PlumpWorldOf(context).start_color();
}

} // namespace Sandbox::PlumpRules
