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

# The checked builds compile each layer and test binary as a few merged sources, so the
# headers they share are parsed once per batch instead of once per file: that halves the time
# of a clean build, and costs a rebuild of the batch when one file changes. In a merged
# source, names in the anonymous namespaces of different files meet: two files of one target
# must not define the same name there.
set(quill_unity_default OFF)
if(QUILL_SANITIZE OR QUILL_FUZZ)
  set(quill_unity_default ON)
endif()
option(QUILL_UNITY "Build layers and test binaries from merged sources" ${quill_unity_default})

# Every library of the game goes through this, so one place sets what a layer is.
function(quill_layer name)
  cmake_parse_arguments(LAYER "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${LAYER_SOURCES})
  set_target_properties(${name} PROPERTIES UNITY_BUILD ${QUILL_UNITY})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${LAYER_DEPENDS})
endfunction()
