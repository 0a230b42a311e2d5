/*
 * Passes each message as an argument behind the prefix, not as the format, so braces in it stay
 * text.
 */
#include "sdk/consent/consent_log.h"

#include "engine/core/log.h"

namespace kivra {
namespace {

constexpr std::string_view kPrefix = "[Ombrel User Consent Manager] ";

}  // namespace

void ConsentLogInfo(std::string_view message) {
    engine::LogInfo("{}{}", kPrefix, message);
}

void ConsentLogError(std::string_view message) {
    engine::LogError("{}{}", kPrefix, message);
}

}  // namespace kivra
