# WebAssembly (wasm32, WASI) with Debian's Clang, wasm-ld and wasi-libc;
# the programs of the tests run under Node.js (wasm/run_wasi.mjs).
set(CMAKE_SYSTEM_NAME WASI)
# Platform/WASI.cmake beside this file.
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})
set(CMAKE_SYSTEM_PROCESSOR wasm32)
find_program(ORVANE_WASM_CC NAMES clang-14 clang REQUIRED)
find_program(ORVANE_WASM_CXX NAMES clang++-14 clang++ REQUIRED)
set(CMAKE_C_COMPILER ${ORVANE_WASM_CC})
set(CMAKE_CXX_COMPILER ${ORVANE_WASM_CXX})
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
find_program(ORVANE_NODE NAMES node nodejs)
if(ORVANE_NODE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${ORVANE_NODE} ${CMAKE_CURRENT_LIST_DIR}/../wasm/run_wasi.mjs)
endif()
