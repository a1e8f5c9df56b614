/*
 * Looks up the pair work's gifts and sentences by a count of finished works, from a table indexed
 * by that count. The left gift runs out past the last index, while the right gift and the reward
 * sentence stay at the last entry. Both lookups index the table without checking its size, relying
 * on OnBuilt to have refused a short one.
 */
#include "app/pairwork/model/PairWorkRewardDefine.h"

#include "engine/core/Error.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(PairWorkRewardDefine);

void PairWorkRewardDefine::Reward::Describe(Fields& fields)
{
    FIELDS(leftSprite, rightSprite, leftRewardItemName, rightRewardItemName, rewardSentence);
}

void PairWorkRewardDefine::Describe(Fields& fields)
{
    FIELDS(rewards, photoSentence);
}

void PairWorkRewardDefine::OnBuilt()
{
    if (std::ssize(rewards) < MaxIndex + 1)
        throw Error("The pair work's rewards need six entries, for 0 to 5 finished works.");
}

const PairWorkRewardDefine::Reward* PairWorkRewardDefine::Left(int clearCount) const
{
    // A count of 5 gives the last entry; 6 or -1 gives null, which the left getters turn into no
    // sprite and an empty name.
    return clearCount >= 0 && clearCount <= MaxIndex ? &rewards[clearCount] : nullptr;
}

const PairWorkRewardDefine::Reward& PairWorkRewardDefine::Right(int clearCount) const
{
    // Clamped rather than refused: 9 reads entry 5 and -1 reads entry 0.
    return rewards[std::clamp(clearCount, 0, MaxIndex)];
}

Ref<Sprite> PairWorkRewardDefine::GetLeftRewardSprite(int clearCount) const
{
    const Reward* reward = Left(clearCount);
    return reward ? reward->leftSprite : nullptr;
}

std::string PairWorkRewardDefine::GetLeftRewardItemName(int clearCount) const
{
    const Reward* reward = Left(clearCount);
    return reward ? reward->leftRewardItemName : std::string();
}

Ref<Sprite> PairWorkRewardDefine::GetRightRewardSprite(int clearCount) const
{
    return Right(clearCount).rightSprite;
}

std::string PairWorkRewardDefine::GetRightRewardItemName(int clearCount) const
{
    return Right(clearCount).rightRewardItemName;
}

std::string PairWorkRewardDefine::GetRewardSentence(int clearCount) const
{
    return Right(clearCount).rewardSentence;
}

} // namespace Verant::Pomlet
