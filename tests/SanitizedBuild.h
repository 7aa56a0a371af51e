#pragma once
// Whether this test program was built with the address sanitizer. A few tests play several real
// games against a real server on the wall clock; under the sanitizer each game runs several times
// slower than the players' time limits allow, so those tests run in the optimised build only.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kSanitizedBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kSanitizedBuild = true;
#else
inline constexpr bool kSanitizedBuild = false;
#endif
#else
inline constexpr bool kSanitizedBuild = false;
#endif

#define SKIP_WHEN_SANITIZED()                                                                                \
    if (kSanitizedBuild)                                                                                     \
    GTEST_SKIP() << "plays real games on the wall clock: run in the optimised build"
