# Builds of the program without one of its start-up measures, for bench/run's
# A/B runs: each measure stays only while a measurement shows it pays. All OFF
# in a normal build.
option(VELMORA_UNDO_LATE_CUPS "Link libcups instead of opening it at the first print" OFF)

set(VELMORA_UNDONE)
foreach(measure LATE_CUPS)
  if(VELMORA_UNDO_${measure})
    add_compile_definitions(VELMORA_UNDO_${measure})
    list(APPEND VELMORA_UNDONE ${measure})
  endif()
endforeach()
if(VELMORA_UNDONE)
  message(STATUS "Start-up measures undone: ${VELMORA_UNDONE}")
endif()

# The link side of the undone measures, once the targets exist.
function(velmora_undo_startup_links)
  if(VELMORA_UNDO_LATE_CUPS)
    target_link_libraries(velmora_platform_printing PRIVATE Cups::Cups)
  endif()
endfunction()
