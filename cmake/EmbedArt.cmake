# Builds the SVG files of the game's art into the game library, so the executable carries
# its pictures with it. The list of files is read again whenever one is added or removed.
function(catsalon_embed_art target dir)
  file(GLOB_RECURSE svgs CONFIGURE_DEPENDS ${dir}/*.svg)
  set(out ${CMAKE_BINARY_DIR}/generated/EmbeddedArtFiles.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DDIR=${dir} -DOUT=${out} -P ${CMAKE_SOURCE_DIR}/cmake/EmbedArtFiles.cmake
    DEPENDS ${svgs} ${CMAKE_SOURCE_DIR}/cmake/EmbedArtFiles.cmake
    COMMENT "Building the game's SVG pictures in"
    VERBATIM)
  target_sources(${target} PRIVATE ${out})
endfunction()
