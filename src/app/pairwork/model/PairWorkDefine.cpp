/*
 * Supplies the fixed list of pair-work screens and turns the server's posture into the role that
 * the screens use.
 */
#include "app/pairwork/model/PairWorkDefine.h"

#include "enum/pairwork_enum.pb.h"

namespace Verant::Pomlet {

namespace PairWorkDefine {

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<SubLayerType>& PairWorkLayers()
{
    // The step-cleared popup and the pair-limit warning are not among them.
    static const std::vector<SubLayerType> layers{
        SubLayerType::PairWorkLayer,
        SubLayerType::PairWorkInviteLayer,
        SubLayerType::PairWorkInviteRequestPopupLayer,
        SubLayerType::PairWorkReceivedInviteListPopupLayer,
        SubLayerType::PairWorkCommonPopupLayer,
        SubLayerType::PairWorkFinishPopupLayer,
        SubLayerType::PairWorkPicMoveConfirmPopupLayer,
        SubLayerType::PairWorkRookieJoinLayer,
        SubLayerType::PairWorkInviteSharePopupLayer,
        SubLayerType::PairWorkMissionLayer,
        SubLayerType::PairWorkInProgressListPopupLayer,
    };
    return layers;
}

RelationType ConvRelationType(::pairwork_enum::PostureType posture)
{
    // Only APPRENTICE gives Rookie. Any other value, an unset or unknown one included, falls to
    // Senior.
    return posture == ::pairwork_enum::APPRENTICE ? RelationType::Rookie : RelationType::Senior;
}

} // namespace PairWorkDefine

} // namespace Verant::Pomlet
