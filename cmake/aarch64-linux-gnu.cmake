# Cross-compiling libORVANE.so for 64-bit ARM Linux with Debian's
# g++-aarch64-linux-gnu; its checks run under qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

find_program(ORVANE_ARM_GCC NAMES aarch64-linux-gnu-gcc REQUIRED)
find_program(ORVANE_ARM_GXX NAMES aarch64-linux-gnu-g++ REQUIRED)
set(CMAKE_C_COMPILER ${ORVANE_ARM_GCC})
set(CMAKE_CXX_COMPILER ${ORVANE_ARM_GXX})

set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

find_program(ORVANE_QEMU NAMES qemu-aarch64)
if(ORVANE_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ORVANE_QEMU} -L /usr/aarch64-linux-gnu)
endif()
