#pragma once

#include "engine/async/Task.h"
#include "engine/core/Callback.h"
#include "engine/core/Ref.h"

/// The application framework: scenes, layers of screens, lists, preferences and bundles.
namespace Trellis {
using namespace Engine;
}
