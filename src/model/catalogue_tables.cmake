# The named colour tables are data: data/*.tsv is where a colour is edited,
# and gen_colour_tables turns the files into constant C++ tables at build time.
# A malformed row or a wrong row count fails the build with the file and line.

add_executable(gen_colour_tables ${PROJECT_SOURCE_DIR}/tools/gen_colour_tables.cpp)
target_link_libraries(gen_colour_tables PRIVATE tintorello_warnings)
set_target_properties(gen_colour_tables PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)
if(WIN32)
    # A cross build runs it under Wine, where no runtime DLL lies beside it.
    target_link_options(gen_colour_tables PRIVATE -static)
endif()

set(_html_colors_tsv ${PROJECT_SOURCE_DIR}/data/html-colors.tsv)
set(_named_colors_tsv ${PROJECT_SOURCE_DIR}/data/named-colors.tsv)
# Table, file and row count (kHTMLColorCount and kNamedColorCount in catalogue.h).
set(_catalogue_tables
    HTMLColors ${_html_colors_tsv} 139
    NamedColors ${_named_colors_tsv} 1569)
set(_catalogue_output ${CMAKE_CURRENT_BINARY_DIR}/generated/catalogue_tables.cpp)

add_custom_command(
    OUTPUT ${_catalogue_output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
    COMMAND gen_colour_tables ${_catalogue_output} ${_catalogue_tables}
    DEPENDS gen_colour_tables ${_html_colors_tsv} ${_named_colors_tsv}
    COMMENT "Generating the named colour tables from data/*.tsv"
    VERBATIM)

set(TINTORELLO_CATALOGUE_SOURCES ${_catalogue_output})
