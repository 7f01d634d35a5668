# The CJK glyphs of the program's own texts, cut from the system's Noto Sans
# CJK SC and embedded, so the captions do not open the full font at start-up.
# Without the font or Python's fontTools the full font serves, as before.
foreach(style Regular Bold)
    find_file(TINTORELLO_CJK_${style} NotoSansCJK-${style}.ttc PATHS /usr/share/fonts/opentype/noto NO_DEFAULT_PATH)
endforeach()
# Debian's fontTools belongs to the system's Python, which may not be first on PATH.
find_program(TINTORELLO_FONT_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(TINTORELLO_FONT_PYTHON)
    execute_process(COMMAND ${TINTORELLO_FONT_PYTHON} -c "import fontTools"
        RESULT_VARIABLE no_fonttools OUTPUT_QUIET ERROR_QUIET)
endif()

if(TINTORELLO_CJK_Regular AND TINTORELLO_CJK_Bold AND TINTORELLO_FONT_PYTHON AND NOT no_fonttools)
    file(GLOB_RECURSE caption_sources CONFIGURE_DEPENDS
        ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h)
    set(noto_sc_index 2) # Simplified Chinese in the collection
    set(caption_fonts)
    foreach(style Regular Bold)
        set(out ${CMAKE_CURRENT_BINARY_DIR}/fonts/caption-cjk-${style}.otf)
        add_custom_command(OUTPUT ${out}
            COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/fonts
            COMMAND ${TINTORELLO_FONT_PYTHON} ${PROJECT_SOURCE_DIR}/tools/subset_caption_font.py
                ${TINTORELLO_CJK_${style}} ${noto_sc_index} "Tintorello CJK" ${out} ${caption_sources}
            DEPENDS ${PROJECT_SOURCE_DIR}/tools/subset_caption_font.py ${caption_sources}
            COMMENT "Cutting the caption font (${style})"
            VERBATIM)
        list(APPEND caption_fonts ${out})
    endforeach()
    qt_add_resources(tintorello_platform caption_fonts PREFIX /fonts
        BASE ${CMAKE_CURRENT_BINARY_DIR}/fonts FILES ${caption_fonts})
else()
    message(STATUS "Caption font: Noto Sans CJK or Python's fontTools not found; the full font serves the captions")
endif()
