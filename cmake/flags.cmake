# Replays must reproduce bit for bit: no contraction of float expressions into fused
# multiply-adds, no fast-math, no tuning for the build machine.
add_compile_options(-Wall -Wextra -Werror=format-security -ffp-contract=off -fno-fast-math)

# GCC's "undefined" leaves out float-cast-overflow (a float beyond an int's range converted to
# it), which clang's includes; both builds name it so both catch it.
# Line tables are all the sanitizers' reports need, and build a fifth faster than full
# debug information.
if(QUILL_SANITIZE)
  add_compile_options(-O1 -g1 -fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()

# The sanitizer builds link some hundred large executables: lld links them in a third of the
# time of the default linker, gold in half.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld QUILL_HAVE_LLD)
if(QUILL_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
else()
  check_linker_flag(CXX -fuse-ld=gold QUILL_HAVE_GOLD)
  if(QUILL_HAVE_GOLD)
    add_link_options(-fuse-ld=gold)
  endif()
endif()

# Every library is instrumented for libFuzzer's coverage; only the targets link its driver.
# Unoptimised, the build takes a quarter less time; the runs are bounded by time anyway.
if(QUILL_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "QUILL_FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
  add_compile_options(-O0 -g1 -fsanitize=fuzzer-no-link,address,undefined,float-cast-overflow
    -fno-omit-frame-pointer -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()

# The checked builds compile every target as a few merged sources, so the headers its files
# share are parsed once per batch instead of once per file: that takes a third off a clean
# build, and costs a rebuild of the batch when one file changes. In a merged source, names in
# the anonymous namespaces of different files meet: two files of one target must not define
# the same name there (or one of them is marked SKIP_UNITY_BUILD_INCLUSION).
set(quill_unity_default OFF)
if(QUILL_SANITIZE OR QUILL_FUZZ)
  set(quill_unity_default ON)
endif()
option(QUILL_UNITY "Build every target from merged sources" ${quill_unity_default})
set(CMAKE_UNITY_BUILD ${QUILL_UNITY})

# Every library of the game goes through this, so one place sets what a layer is.
function(quill_layer name)
  cmake_parse_arguments(LAYER "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${LAYER_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${LAYER_DEPENDS})
endfunction()
