# Helpers that keep each folder's CMakeLists short: sources are picked up by glob, so adding a
# unit to a folder never touches a build file.

# With Ninja, moc's step only re-runs when a file it already knew changes; a file that the glob
# picks up later would never get its .moc. So when a target's file list changes, its moc
# timestamp is dropped and the step runs again.
function(vd_refresh_autogen target sources)
    string(SHA256 list_hash "${sources}")
    if(NOT "${list_hash}" STREQUAL "${VD_AUTOGEN_LIST_${target}}")
        file(REMOVE "${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp")
        set(VD_AUTOGEN_LIST_${target} "${list_hash}" CACHE INTERNAL "")
    endif()
endfunction()

# Leak detection in the sanitizer and fuzz builds reports every leak but the third-party ones the
# suppression file names (with the reason for each).
set(VD_LSAN_ENV "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")

# vd_add_library(NAME DIR LIBS...): a static library from every .cpp/.h below DIR.
function(vd_add_library name dir)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
    add_library(${name} STATIC ${sources})
    vd_refresh_autogen(${name} "${sources}")
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# vd_add_ui_area(AREA [FLAT] DEPS LIBS...): the library vd_ui_<AREA, "/" as "_"> from every
# .cpp/.h below src/ui/<AREA>, linked to exactly the libraries named after DEPS. FLAT takes only the
# folder's own files, for an area whose subfolders are rooms with libraries of their own
# (ui/board). A folder without sources yet makes no library.
#
# Adding an area (src/ui/match, src/ui/deck, ...): create the folder, add one line to
# src/CMakeLists.txt naming what its code includes, e.g.
#     vd_add_ui_area(match DEPS vd_ui_board_token vd_ui_board_hero_power vd_core)
# and give the folder its place in the layer table of cmake/check_layering.cmake.
function(vd_add_ui_area area)
    cmake_parse_arguments(A "FLAT" "" "DEPS" ${ARGN})
    set(dir "${PROJECT_SOURCE_DIR}/src/ui/${area}")
    if(A_FLAT)
        file(GLOB sources CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
    else()
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.h")
    endif()
    set(units ${sources})
    list(FILTER units INCLUDE REGEX "\\.cpp$")
    if(NOT units)
        return()
    endif()
    string(REPLACE "/" "_" name "vd_ui_${area}")
    add_library(${name} STATIC ${sources})
    vd_refresh_autogen(${name} "${sources}")
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${A_DEPS})
    set_property(GLOBAL APPEND PROPERTY VD_UI_LIBS ${name})
endfunction()

# vd_add_qt_test(AREA LIBS...): one QtTest executable from every .cpp in the calling folder;
# each file registers its test class with VD_TEST and the shared runner runs them all.
function(vd_add_qt_test area)
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    if(NOT sources)
        return()
    endif()
    set(exe tst_${area})
    add_executable(${exe} ${sources})
    vd_refresh_autogen(${exe} "${sources}")
    target_link_libraries(${exe} PRIVATE vd_test_support Qt6::Test ${ARGN})
    # One CTest case per registered class, "<area>.<Class>", so a failure names its class.
    set(classes "")
    foreach(source ${sources})
        # An edit that adds or renames a class reruns the configure step.
        set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${source}")
        file(STRINGS "${source}" lines REGEX "^VD_TEST\\([A-Za-z0-9_]+\\)")
        foreach(line ${lines})
            string(REGEX REPLACE "^VD_TEST\\(([A-Za-z0-9_]+)\\).*" "\\1" class "${line}")
            list(APPEND classes ${class})
        endforeach()
    endforeach()
    foreach(class ${classes})
        add_test(NAME ${area}.${class} COMMAND ${exe} ${class})
        set_tests_properties(${area}.${class} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VARANDEL_PACKAGE_DIR=${VARANDEL_PACKAGE_DIR};${VD_LSAN_ENV}"
            TIMEOUT 600)
    endforeach()
endfunction()

# vd_add_benchmark(NAME SOURCES... LIBS ...)
function(vd_add_benchmark name)
    cmake_parse_arguments(B "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${B_SOURCES})
    target_link_libraries(${name} PRIVATE benchmark::benchmark ${B_LIBS})
endfunction()

# vd_add_fuzzer(NAME SOURCES... LIBS ...): a libFuzzer target, smoke-run by ctest over its
# seed folder fuzz/corpus/NAME (if any) for a bounded number of runs.
function(vd_add_fuzzer name)
    cmake_parse_arguments(F "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${F_SOURCES})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined -fno-sanitize=function)
    target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
    target_link_libraries(${name} PRIVATE ${F_LIBS})
    add_dependencies(fuzz_all ${name})
    # New inputs go to a folder in the build; the committed seeds are only read.
    set(work "${CMAKE_CURRENT_BINARY_DIR}/corpus/${name}")
    file(MAKE_DIRECTORY "${work}")
    set(corpus "${PROJECT_SOURCE_DIR}/fuzz/corpus/${name}")
    set(args -runs=20000 -max_total_time=60 "${work}")
    if(EXISTS "${corpus}")
        list(APPEND args "${corpus}")
    endif()
    add_test(NAME fuzz_${name} COMMAND ${name} ${args})
    set_tests_properties(fuzz_${name} PROPERTIES LABELS fuzz
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VARANDEL_PACKAGE_DIR=${VARANDEL_PACKAGE_DIR};${VD_LSAN_ENV}")
endfunction()
