# The staged drive: build/drive plays the part of the DOS drive that holds \Quib.
set(QUIB_DRIVE_DIR ${CMAKE_BINARY_DIR}/drive CACHE INTERNAL "")
set(QUIB_STAGE ${QUIB_DRIVE_DIR}/Quib CACHE INTERNAL "")
foreach(sub Bin Book Explore Include Lib Obj User Bgi)
  file(MAKE_DIRECTORY ${QUIB_STAGE}/${sub})
endforeach()
add_custom_target(stage ALL)

# quib_stage_target(<target> <path below \Quib, e.g. Explore/Orbek.exe>)
function(quib_stage_target target dest)
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:${target}> ${QUIB_STAGE}/${dest}
    VERBATIM)
  add_dependencies(stage ${target})
endfunction()

# quib_stage_file(<source file> <path below \Quib>): copied whenever the source changes.
function(quib_stage_file src dest)
  get_filename_component(abs ${src} ABSOLUTE)
  string(MAKE_C_IDENTIFIER "stage_${dest}" tname)
  add_custom_command(OUTPUT ${QUIB_STAGE}/${dest}
    COMMAND ${CMAKE_COMMAND} -E copy ${abs} ${QUIB_STAGE}/${dest}
    DEPENDS ${abs} VERBATIM)
  add_custom_target(${tname} ALL DEPENDS ${QUIB_STAGE}/${dest})
  add_dependencies(stage ${tname})
endfunction()

# quib_gtest(<name> SOURCES ... LIBS ...): a GoogleTest binary registered with CTest.
function(quib_gtest name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} quib_test_support GTest::gtest GTest::gtest_main Threads::Threads)
  target_compile_definitions(${name} PRIVATE QUIB_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                             QUIB_BINARY_DIR="${CMAKE_BINARY_DIR}" QUIB_DRIVE_DIR="${QUIB_DRIVE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300)
endfunction()

# quib_add_subfolders(): adds every subfolder of the current folder that has a CMakeLists.txt,
# so parallel areas (examples, tools, tests, benchmarks) join without edits to their parent.
# An optional list variable name restricts them (all when the variable holds "all").
function(quib_add_subfolders)
  cmake_parse_arguments(A "" "ONLY" "EXCEPT" ${ARGN})
  file(GLOB entries LIST_DIRECTORIES true RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT entries)
  foreach(entry ${entries})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${entry} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${entry}/CMakeLists.txt)
      set(wanted TRUE)
      if(entry IN_LIST A_EXCEPT)
        set(wanted FALSE)
      endif()
      if(A_ONLY AND NOT "${${A_ONLY}}" STREQUAL "all")
        set(allowed ${${A_ONLY}})
        if(NOT entry IN_LIST allowed)
          set(wanted FALSE)
        endif()
      endif()
      if(wanted)
        add_subdirectory(${entry})
      endif()
    endif()
  endforeach()
endfunction()
