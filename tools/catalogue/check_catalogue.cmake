# Regenerates the catalogue into OUTPUT and fails when any file differs from COMMITTED.
file(REMOVE_RECURSE "${OUTPUT}")
execute_process(COMMAND "${GENERATOR}" "${OUTPUT}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "the catalogue generator failed (${result})")
endif()
foreach(name cards heroes starter_decks bot_decks campaign_stages)
    execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUTPUT}/${name}.json" "${COMMITTED}/${name}.json"
        RESULT_VARIABLE differs)
    if(NOT differs EQUAL 0)
        message(FATAL_ERROR "data/${name}.json differs from what tools/catalogue generates; "
                            "rebuild the target vd_catalogue_regenerate and commit the result")
    endif()
endforeach()
