# The sources of each part, named once: the module's entries, the loops
# over runs of points and their choice of copy. CMake reads them here, and
# so does python/setup.py.
set(orvane_core_sources exports/forward.cpp exports/inverse.cpp)
set(orvane_runs_sources runs/forward.cpp runs/inverse.cpp)
set(orvane_choice_sources runs/choice.cpp)
list(TRANSFORM orvane_core_sources PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
list(TRANSFORM orvane_runs_sources PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
list(TRANSFORM orvane_choice_sources PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
