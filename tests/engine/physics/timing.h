#pragma once

namespace engine::testing {

// Sanitizers slow the code several times over, so time limits hold only for plain builds.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kTimed = false;
#else
constexpr bool kTimed = true;
#endif

}  // namespace engine::testing
