# Fails when a file under SOURCE_DIR (src/) includes a header of a layer above its own, or of
# another area on its own line. Run as: cmake -DSOURCE_DIR=<src> -P check_layering.cmake
#
# The layer table: "<folder>=<rank>". A file belongs to the longest folder of the table that holds
# it; it may include its own folder's headers and those of any folder with a lower rank. Folders of
# equal rank are on one line and never include each other. Within ui/board, arena holds the shared
# metrics and small widgets, the board folder itself what the rooms share (the fleet rule), and the
# rooms card, token, hero_power and sound stand side by side.
set(VD_LAYERS
    platform=0
    models=1
    core=2
    ui/board/arena=3
    ui/board=4
    ui/board/card=5 ui/board/token=5 ui/board/hero_power=5 ui/board/sound=5
    ui/match=6
    ui/hud=7 ui/mechanics=7 ui/effects=7 ui/rigs=7
    ui/account=8 ui/lobby=8 ui/updates=8 ui/deck=8 ui/story=8
    app=9)

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "check_layering: SOURCE_DIR is not set")
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)

# Sets <out_area> and <out_rank> to the table's longest folder holding the relative path, or to
# empty when none does.
function(vd_layer_of path out_area out_rank)
    set(best "")
    set(best_rank "")
    foreach(entry ${VD_LAYERS})
        string(REPLACE "=" ";" pair "${entry}")
        list(GET pair 0 folder)
        list(GET pair 1 rank)
        string(LENGTH "${folder}" folder_length)
        string(LENGTH "${best}" best_length)
        string(FIND "${path}" "${folder}/" at)
        if(at EQUAL 0 AND folder_length GREATER best_length)
            set(best "${folder}")
            set(best_rank "${rank}")
        endif()
    endforeach()
    set(${out_area} "${best}" PARENT_SCOPE)
    set(${out_rank} "${best_rank}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
list(SORT files)
set(faults 0)
foreach(file ${files})
    vd_layer_of("${file}" area rank)
    if(area STREQUAL "")
        message(NOTICE "layering: ${file}: its folder has no place in the layer table of check_layering.cmake")
        math(EXPR faults "${faults} + 1")
        continue()
    endif()
    file(STRINGS "${SOURCE_DIR}/${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]+\"")
    foreach(line ${includes})
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" target "${line}")
        # Only includes rooted at src/ are checked; generated files (.moc) and Qt headers are not.
        if(NOT target MATCHES "^(platform|models|core|ui|app)/")
            continue()
        endif()
        vd_layer_of("${target}" target_area target_rank)
        if(target_area STREQUAL area)
            continue()
        endif()
        if(target_area STREQUAL "")
            message(NOTICE "layering: ${file}: includes ${target}, whose folder has no place in the layer table")
        elseif(target_rank GREATER rank)
            message(NOTICE "layering: ${file}: includes ${target}, which points up (${area} -> ${target_area})")
        elseif(target_rank EQUAL rank)
            message(NOTICE "layering: ${file}: includes ${target}, which points sideways (${area} -> ${target_area})")
        else()
            continue()
        endif()
        math(EXPR faults "${faults} + 1")
    endforeach()
endforeach()

if(faults GREATER 0)
    message(FATAL_ERROR "check_layering: ${faults} include(s) break the layer order")
endif()
list(LENGTH files count)
message(STATUS "check_layering: ${count} files follow the layer order")
