# quib_example(<Name>): builds examples/<name>/<Name>.c into \Quib\Explore\<Name>.exe and stages the
# source beside it. The source in the repository is UTF-8; the staged copy, which the learner
# opens in the tutor and which the program is built from, is GB2312.
function(quib_example name)
  set(src ${CMAKE_CURRENT_SOURCE_DIR}/${name}.c)
  set(gb ${CMAKE_CURRENT_BINARY_DIR}/${name}.c)
  add_custom_command(OUTPUT ${gb}
    COMMAND iconv -f UTF-8 -t GB2312 -o ${gb} ${src}
    DEPENDS ${src} VERBATIM)
  add_custom_target(${name}_source DEPENDS ${gb})
  add_executable(${name} ${gb})
  set_target_properties(${name} PROPERTIES OUTPUT_NAME ${name}.exe)
  target_compile_options(${name} PRIVATE -Wno-main)
  target_link_libraries(${name} PRIVATE quib_bgi quib_vga m)
  foreach(lib quib_rtl_start quib_rtl)
    if(TARGET ${lib})
      target_link_libraries(${name} PRIVATE ${lib})
    endif()
  endforeach()
  quib_stage_target(${name} Explore/${name}.exe)
  add_custom_command(TARGET ${name} POST_BUILD
    COMMAND ${CMAKE_COMMAND} -E copy ${gb} ${QUIB_STAGE}/Explore/${name}.c VERBATIM)
endfunction()
