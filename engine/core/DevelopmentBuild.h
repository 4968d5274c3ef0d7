#pragma once
// Development builds (no NDEBUG: Debug and the sanitizer build) check and warn where release builds trust the
// caller.

namespace engine {

#ifdef NDEBUG
inline constexpr bool kDevelopmentBuild = false;
#else
inline constexpr bool kDevelopmentBuild = true;
#endif

}  // namespace engine
