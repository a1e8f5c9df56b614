/*
 * Registers the thread's comment list as a component for scene markup.
 */
#include "app/board/BbsLayoutGroupList.h"

#include "engine/scene/Fields.h"

namespace Verant::Pomlet {

REGISTER_COMPONENT(BbsLayoutGroupList);

} // namespace Verant::Pomlet
