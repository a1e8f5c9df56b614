/*
 * Shows a sign with the cast's text at a place that depends on the island. Setup loads the
 * template, spawns the board under the room's scene and leaves it hidden; ActivateInternal reveals
 * it and lasts as long as the board's play; OnDispose releases it. The board is the state that
 * links these steps, so activation does nothing when Setup left none.
 */
#include "app/park/zodovodi/action/TeachZodOvodiAction.h"

#include "app/park/zodovodi/ZodOvodiActionRoom.h"
#include "app/park/zodovodi/ZodOvodiActionUtils.h"
#include "app/park/zodovodi/action/TeachZodOvodiBoardObject.h"
#include "app/park/zodovodi/action/ZodOvodiEffects.h"
#include "engine/scene/Fields.h"

namespace Verant::Pomlet::Park {

REGISTER_COMPONENT(TeachZodOvodiAction);

void TeachZodOvodiAction::BoardPositionConfig::Describe(Fields& fields)
{
    FIELDS(islandId, boardPosition);
}

void TeachZodOvodiAction::Describe(Fields& fields)
{
    ZodOvodiAction::Describe(fields);
    FIELDS(maxCharCount, boardObjectName, defaultBoardPosition);
    OPTIONAL_FIELDS(boardPositionConfigs);
}

void TeachZodOvodiAction::Copy(const ZodOvodiAction& source)
{
    if (const auto* teach = dynamic_cast<const TeachZodOvodiAction*>(&source)) {
        maxCharCount = teach->maxCharCount;
        boardObjectName = teach->boardObjectName;
        defaultBoardPosition = teach->defaultBoardPosition;
        boardPositionConfigs = teach->boardPositionConfigs;
        // Copies the reference, so a copy taken after Setup points to the same board as its
        // source.
        boardObject = teach->boardObject;
    }
    ZodOvodiAction::Copy(source);
}

Vec3 TeachZodOvodiAction::BoardPositionFor(const std::string& islandId) const
{
    // The first entry with a matching id wins, so a later duplicate has no effect. An island
    // without an entry gets the default position.
    for (const BoardPositionConfig& config : boardPositionConfigs) {
        if (config.islandId == islandId)
            return config.boardPosition;
    }
    return defaultBoardPosition;
}

Task<bool> TeachZodOvodiAction::Setup(Ref<const ZodOvodiActionRoom> room)
{
    if (!Activator() || Parameters().GetText().empty())
        co_return false;
    const Ref<Template> loaded = co_await ZodOvodiActionUtils::LoadZodOvodiTemplate(GetAssetHandler(), boardObjectName);
    boardObject = SpawnEffect<TeachZodOvodiBoardObject>(loaded, room->sceneTransform.Lock());
    // Null when the template, the scene node or the board component on the copy is missing.
    if (!boardObject)
        co_return false;
    boardObject->Setup(Parameters().GetText(), BoardPositionFor(room->islandId));
    // Hidden until ActivateInternal, because the spawn happens ahead of the activation.
    boardObject->GetNode().SetActive(false);
    co_return true;
}

Task<> TeachZodOvodiAction::ActivateInternal(CancellationToken token)
{
    if (!boardObject)
        co_return;
    boardObject->GetNode().SetActive(true);
    co_await boardObject->Play(token);
}

void TeachZodOvodiAction::OnDispose()
{
    DisposeEffect(boardObject);
}

} // namespace Verant::Pomlet::Park
