#pragma once

#include <string_view>

namespace kivra {

// The consent module writes straight to the engine's log, whatever the SDK logger's level, each line beginning with
// "[Ombrel User Consent Manager] ".
void ConsentLogInfo(std::string_view message);
void ConsentLogError(std::string_view message);

}  // namespace kivra
