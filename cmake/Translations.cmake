# The Chinese messages of one library: its translations/<name>_zh_CN.ts,
# compiled at build time into the library's own resources as
# :/i18n/<name>_zh_CN.qm, which Translations::install(<name>) loads.
#
#   velmora_add_translations(<target> <name>)
#
# The .ts is kept in the repository and made from the code with lupdate (each
# library's CMakeLists.txt gives its command); the test test_translations
# holds each one to its code.
get_target_property(velmora_qmake_location Qt6::qmake IMPORTED_LOCATION)
get_filename_component(velmora_qt_bin_dir "${velmora_qmake_location}" DIRECTORY)
find_program(VELMORA_LRELEASE NAMES lrelease-qt6 lrelease
             HINTS ${velmora_qt_bin_dir} /usr/lib/qt6/bin REQUIRED)
find_program(VELMORA_LUPDATE NAMES lupdate-qt6 lupdate
             HINTS ${velmora_qt_bin_dir} /usr/lib/qt6/bin REQUIRED)

function(velmora_add_translations target name)
  set(ts ${CMAKE_CURRENT_SOURCE_DIR}/translations/${name}_zh_CN.ts)
  set(qm_dir ${CMAKE_CURRENT_BINARY_DIR}/translations)
  set(qm ${qm_dir}/${name}_zh_CN.qm)
  add_custom_command(OUTPUT ${qm}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${qm_dir}
    COMMAND ${VELMORA_LRELEASE} -silent ${ts} -qm ${qm}
    DEPENDS ${ts}
    COMMENT "Compiling the Chinese messages of ${name}"
    VERBATIM)
  set_source_files_properties(${qm} PROPERTIES GENERATED TRUE)
  qt_add_resources(${target} "${name}_translations" PREFIX /i18n BASE ${qm_dir} FILES ${qm})
endfunction()
