# Included by tests/CMakeLists.txt: in the ordinary build, every fuzz target is
# also linked with a replay main that runs each file of its corpus once, as a
# ctest test, so crashes found by fuzzing stay fixed.
file(GLOB MV_FUZZ_TARGETS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/fuzz/*_fuzz.cpp)
foreach(src ${MV_FUZZ_TARGETS})
  get_filename_component(name ${src} NAME_WE)
  string(REGEX REPLACE "_fuzz$" "" reader ${name})
  add_executable(replay_${reader} ${src} ${CMAKE_SOURCE_DIR}/tests/fuzz/replay_main.cpp ${MV_EXE_EXTRA_SOURCES})
  target_link_libraries(replay_${reader} PRIVATE mv_core)
  add_test(NAME fuzz_corpus_${reader}
           COMMAND replay_${reader} ${CMAKE_SOURCE_DIR}/tests/fuzz/corpus/${reader})
  # The memory bound of a sanitized replay (a plain one sets its own).
  set_tests_properties(fuzz_corpus_${reader} PROPERTIES TIMEOUT 600
                       ENVIRONMENT "ASAN_OPTIONS=hard_rss_limit_mb=3072")
endforeach()
