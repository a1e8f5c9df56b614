#pragma once

#include "app/Prelude.h"

#include <string>
#include <vector>

namespace Engine {
class AnimationClip;
}

namespace Verant::Pomlet {

class ClipSlots;

/// What the small creatures' clip players share: two alternating slots that play clips by path, pause, change speed
/// and let their clips go. Each kind names its own clips by type.
class MiniClipPlayer : public Object {
public:
    using ClipLoader = Callback<Task<Ref<Engine::AnimationClip>>(std::string)>;
    using Finished = Callback<>;

    ~MiniClipPlayer() override;

    void Play(const std::string& path, float blendTime, bool loop, Finished onFinish = {});
    /// True lets the animator run, false stops it.
    void Pause(bool pause);
    void SetPlaySpeed(float speed);
    float GetPlaySpeed() const;
    virtual void Dispose();

protected:
    explicit MiniClipPlayer(Ref<ClipSlots> slots);

    /// The paths of those of the types that have a clip, in order.
    template<typename Player, typename Type>
    static std::vector<std::string> PathsOf(const Player& player, const std::vector<Type>& types)
    {
        std::vector<std::string> paths;
        for (const Type type : types)
            if (std::string path = player.GetAnimationPath(type); !path.empty())
                paths.push_back(std::move(path));
        return paths;
    }

    Ref<ClipSlots> slots;
};

} // namespace Verant::Pomlet
