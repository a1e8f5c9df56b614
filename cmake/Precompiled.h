// Precompiled for every source file, which still includes what it uses. Beside the system headers it holds those of
// ours that nearly every file includes and that change seldom, for a change to one of them compiles it all again.

// The stable sorts of libstdc++ 12 call a function that it has itself deprecated.
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdeprecated-declarations"
#include <algorithm>
#pragma clang diagnostic pop

#include <array>
#include <chrono>
#include <cmath>
#include <concepts>
#include <coroutine>
#include <cstdint>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <ranges>
#include <set>
#include <source_location>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

#include <fmt/core.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>

#ifdef POMLET_PRECOMPILE_PROTOBUF
#include <google/protobuf/arena.h>
#include <google/protobuf/extension_set.h>
#include <google/protobuf/generated_enum_reflection.h>
#include <google/protobuf/generated_message_bases.h>
#include <google/protobuf/generated_message_reflection.h>
#include <google/protobuf/generated_message_util.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/map.h>
#include <google/protobuf/map_entry.h>
#include <google/protobuf/map_field_inl.h>
#include <google/protobuf/message.h>
#include <google/protobuf/repeated_field.h>
#include <google/protobuf/unknown_field_set.h>
#endif

#ifdef POMLET_PRECOMPILE_GTEST
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#endif

#ifdef POMLET_PRECOMPILE_ENGINE
#include "engine/async/Task.h"
#endif

// The game's screens and the tests.
#if defined(POMLET_PRECOMPILE_ENGINE) && defined(POMLET_PRECOMPILE_PROTOBUF)
#include "engine/ui/UiComponent.h"
#endif

#ifdef POMLET_PRECOMPILE_GTEST
#include "support/UiTest.h"
#endif
