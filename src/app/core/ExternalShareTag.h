#pragma once

#include <string>
#include <vector>

namespace Verant::Pomlet::ExternalShareTag {

/// The tags offered when a picture is shared, for the whole run: empty until the share-tag settings first load, and
/// kept when a later load fails, so that a share offline still carries them.
void Set(std::vector<std::string> tags);
const std::vector<std::string>& GetTags();

} // namespace Verant::Pomlet::ExternalShareTag
