#pragma once

#include "app/Prelude.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace Engine {
class Sprite;
}

namespace Verant::Pomlet {

/// The rewards of the pair work by how many works the player has finished: a left and a right gift with their
/// names, and what the finish popup says of them; one entry for each count of finished works, from 0.
class PairWorkRewardDefine : public Component {
public:
    static constexpr int MaxIndex = 5;

    /// None from six finished works on.
    Ref<Sprite> GetLeftRewardSprite(int clearCount) const;
    std::string GetLeftRewardItemName(int clearCount) const;
    /// The sixth entry from five finished works on.
    Ref<Sprite> GetRightRewardSprite(int clearCount) const;
    std::string GetRightRewardItemName(int clearCount) const;
    std::string GetRewardSentence(int clearCount) const;
    const std::string& GetPhotoSentence() const { return photoSentence; }

    struct Reward {
        Ref<Sprite> leftSprite;
        Ref<Sprite> rightSprite;
        std::string leftRewardItemName;
        std::string rightRewardItemName;
        std::string rewardSentence;
        void Describe(Fields& fields);
    };

    void Describe(Fields& fields) override;
    void OnBuilt() override;

private:
    const Reward* Left(int clearCount) const;
    const Reward& Right(int clearCount) const;

    std::vector<Reward> rewards;
    std::string photoSentence;
};

} // namespace Verant::Pomlet
