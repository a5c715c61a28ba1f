# Every subsystem folder adds its .cpp files to the engine; a new file needs no
# edit of any CMakeLists.txt.
set(MELO_SUBSYSTEMS app roomlink chat library playback announcements console publishing support)

# One test executable per tests/<folder>, linked with the engine.
function(melo_test_folder folder)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*.cpp)
  if(srcs)
    add_executable(test_${folder} ${srcs})
    target_link_libraries(test_${folder} PRIVATE melo_sim melo_engine melo_fixtures GTest::gtest_main GTest::gmock ${ARGN})
    if(CMAKE_CROSSCOMPILING)  # the Windows build: scripts/test.d/40-windows.sh runs them under Wine
      add_test(NAME test_${folder} COMMAND test_${folder})
    else()
      gtest_discover_tests(test_${folder} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
                           DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
    endif()
  endif()
endfunction()
