# Precompiled headers. The game's sources lean on a few heavy headers (the standard library, glm
# with its quaternions, fmt and nlohmann's JSON; gtest in the tests); parsing them once a target
# instead of once a source file takes about a seventh off a clean build's compiling.
#
# A precompiled header is only used by a compilation whose flags and macros match the one that made
# it, so targets with the same ones share a single header (REUSE_FROM), and those with macros of
# their own (the engine's library paths, SDL's _REENTRANT) make their own. The C++ language only:
# a header is never precompiled for C sources.
#
# ccache caches these builds when it is told to trust the headers' macros and timestamps:
# scripts/setup.sh sets CCACHE_SLOPPINESS, and the compiler launcher (the top CMakeLists.txt)
# carries the same setting.
option(VANTOR_PCH "Precompile the heavy common headers" ON)

set(VANTOR_PCH_HEADERS
  <algorithm> <array> <chrono> <cmath> <cstdint> <cstring> <deque> <functional> <map> <memory>
  <optional> <set> <string> <string_view> <unordered_map> <utility> <variant> <vector>
  <fmt/format.h> <nlohmann/json.hpp>)
# glm's quaternion helpers are experimental and need GLM_ENABLE_EXPERIMENTAL, which the engine
# gives every target that links it; the server's libraries do not see glm at all.
set(VANTOR_PCH_GLM_HEADERS <glm/glm.hpp> <glm/gtc/quaternion.hpp> <glm/gtx/quaternion.hpp>)
set(VANTOR_PCH_TEST_HEADERS <gtest/gtest.h>)

if(VANTOR_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # GCC 12 forgets, for code that comes out of a precompiled header, that it lies in a system
  # header; the standard library's strings then raise its false -Warray-bounds and
  # -Wstringop-overflow (on `a + b + c`) that a system header keeps quiet.
  add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-Wno-array-bounds;-Wno-stringop-overflow>")
endif()
if(VANTOR_PCH AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  # clang stamps a precompiled header with the time it was made, which ccache cannot hash.
  add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:SHELL:-Xclang -fno-pch-timestamp>")
endif()

# stb_image's SSE2 paths call intrinsics that GCC, in a build without optimisation, takes for
# inline functions instead of macros once a precompiled header is loaded ("the last argument must
# be an 8-bit immediate"); the few sources that decode pictures with it compile without one.
function(vantor_without_precompiled)
  set_source_files_properties(${ARGN} PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# vantor_precompile(TARGET [GLM] [TESTS]): TARGET makes its own precompiled header.
function(vantor_precompile target)
  if(NOT VANTOR_PCH)
    return()
  endif()
  cmake_parse_arguments(arg "GLM;TESTS" "" "" ${ARGN})
  set(headers ${VANTOR_PCH_HEADERS})
  if(arg_GLM)
    list(APPEND headers ${VANTOR_PCH_GLM_HEADERS})
  endif()
  if(arg_TESTS)
    list(APPEND headers ${VANTOR_PCH_TEST_HEADERS})
  endif()
  list(TRANSFORM headers PREPEND "$<$<COMPILE_LANGUAGE:CXX>:")
  list(TRANSFORM headers APPEND ">")
  target_precompile_headers(${target} PRIVATE ${headers})
endfunction()

# vantor_precompile_from(TARGET OWNER): TARGET uses OWNER's precompiled header; both must compile
# with the same flags and macros (macros of TARGET's own that the headers never look at are fine).
function(vantor_precompile_from target owner)
  if(VANTOR_PCH)
    target_precompile_headers(${target} REUSE_FROM ${owner})
  endif()
endfunction()
