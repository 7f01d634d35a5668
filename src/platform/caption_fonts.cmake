# The CJK glyphs of the program's own texts, cut from the system's Noto Sans
# CJK SC with hb-subset and embedded under a family of their own, so the
# captions do not open the full font at start-up. caption_font lists the
# characters (rewriting the list only when they change, so the font is cut
# again only then) and renames the cut's family. Without the font or
# hb-subset the full font serves, as before. Windows has its own CJK font
# (Microsoft YaHei UI), and a cross build could not run the cutting tool.
if(WIN32)
    return()
endif()
foreach(style Regular Bold)
    find_file(TINTORELLO_CJK_${style} NotoSansCJK-${style}.ttc PATHS /usr/share/fonts/opentype/noto NO_DEFAULT_PATH)
endforeach()
find_program(TINTORELLO_HB_SUBSET hb-subset)

if(TINTORELLO_CJK_Regular AND TINTORELLO_CJK_Bold AND TINTORELLO_HB_SUBSET)
    add_executable(caption_font ${PROJECT_SOURCE_DIR}/tools/caption_font.cpp)
    target_link_libraries(caption_font PRIVATE tintorello_warnings)
    set_target_properties(caption_font PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

    file(GLOB_RECURSE caption_sources CONFIGURE_DEPENDS
        ${PROJECT_SOURCE_DIR}/src/*.cpp ${PROJECT_SOURCE_DIR}/src/*.h)
    set(fonts ${CMAKE_CURRENT_BINARY_DIR}/fonts)
    set(characters ${fonts}/caption-characters.txt)
    add_custom_command(OUTPUT ${characters}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${fonts}
        COMMAND caption_font characters ${characters} ${caption_sources}
        DEPENDS caption_font ${caption_sources}
        COMMENT "Listing the captions' CJK characters"
        VERBATIM)
    set(noto_sc_index 2) # Simplified Chinese in the collection
    set(caption_fonts)
    foreach(style Regular Bold)
        set(out ${fonts}/caption-cjk-${style}.otf)
        add_custom_command(OUTPUT ${out}
            COMMAND ${TINTORELLO_HB_SUBSET} --face-index=${noto_sc_index} --text-file=${characters}
                --layout-features=* --name-IDs=* --output-file=${out}.cut ${TINTORELLO_CJK_${style}}
            COMMAND caption_font rename ${out}.cut ${out} "Tintorello CJK"
            COMMAND ${CMAKE_COMMAND} -E rm -f ${out}.cut
            DEPENDS caption_font ${characters}
            COMMENT "Cutting the caption font (${style})"
            VERBATIM)
        list(APPEND caption_fonts ${out})
    endforeach()
    qt_add_resources(tintorello_platform caption_fonts PREFIX /fonts BASE ${fonts} FILES ${caption_fonts})
else()
    message(STATUS "Caption font: Noto Sans CJK or hb-subset not found; the full font serves the captions")
endif()
