# Cross-compiles for 64-bit ARM Linux with clang against Debian's multiarch :arm64 packages.
# Binutils come from binutils-aarch64-linux-gnu; headers and libraries live under
# /usr/include/aarch64-linux-gnu and /usr/lib/aarch64-linux-gnu. Programs run under qemu-aarch64-static.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
# Points find_package and find_library at /usr/lib/aarch64-linux-gnu, never the build machine's folder.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)

set(CMAKE_CXX_COMPILER clang++-16)
set(CMAKE_CXX_COMPILER_TARGET aarch64-linux-gnu)

# clang picks aarch64-linux-gnu-ld from binutils by the target's prefix.
find_program(HUESTACK_AARCH64_LD aarch64-linux-gnu-ld)
if(NOT HUESTACK_AARCH64_LD)
  message(FATAL_ERROR "aarch64-linux-gnu-ld not found: install binutils-aarch64-linux-gnu "
    "(scripts/test-arm64.sh installs everything the arm64 build needs)")
endif()

# Test discovery and try_run go through user-mode emulation.
find_program(HUESTACK_QEMU_AARCH64 qemu-aarch64-static)
if(HUESTACK_QEMU_AARCH64)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${HUESTACK_QEMU_AARCH64})
endif()
