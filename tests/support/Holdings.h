#pragma once

#include "engine/async/Task.h"
#include "engine/core/Object.h"
#include "engine/core/Subscription.h"
#include "engine/render/gl/GlTexture.h"

#include <ostream>

namespace Engine {

/// What the engine holds that would show a leak: its objects, pending tasks, subscriptions and textures.
struct Holdings {
    int objects = 0;
    int tasks = 0;
    int subscriptions = 0;
    int textures = 0;

    static Holdings Now()
    {
        return {Object::LiveCount(), PendingTaskCount(), Subscription::ActiveCount(), GlTexture::LiveCount()};
    }

    bool operator==(const Holdings&) const = default;
    friend std::ostream& operator<<(std::ostream& stream, const Holdings& holdings)
    {
        return stream << holdings.objects << " objects, " << holdings.tasks << " tasks, " << holdings.subscriptions
                      << " subscriptions and " << holdings.textures << " textures";
    }
};

} // namespace Engine
