#pragma once

#include "engine/async/Task.h"
#include "engine/core/Callback.h"
#include "engine/core/Ref.h"

/// The game. It uses the engine's names bare; the framework's, which it often repeats, keep their `Trellis::`.
namespace Verant::Pomlet {
using namespace Engine;
}
