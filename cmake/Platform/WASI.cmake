# CMake has no platform file for WASI: this one says what the tree needs of
# it (a static, single-file world whose programs end in .wasm), so that
# configuring does not warn that the system is unknown.
set(CMAKE_EXECUTABLE_SUFFIX .wasm)
set(CMAKE_STATIC_LIBRARY_PREFIX lib)
set(CMAKE_STATIC_LIBRARY_SUFFIX .a)
set_property(GLOBAL PROPERTY TARGET_SUPPORTS_SHARED_LIBS FALSE)
