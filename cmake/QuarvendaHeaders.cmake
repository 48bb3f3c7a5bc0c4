# Each library is seen by the others only through an include root of its
# own, holding a link to every header it lists under the name others include
# it by ("register/core/VisitRules.h"). A target that does not link the
# library finds none of its headers, whatever the spelling: "<...>",
# "register/../privacy/..." and ".." inside a root all lead nowhere, since
# only the headers themselves are links.
function(quarvenda_headers target prefix)
    get_target_property(sources ${target} SOURCES)
    set(root ${CMAKE_BINARY_DIR}/include/${target})
    file(REMOVE_RECURSE ${root})
    file(MAKE_DIRECTORY ${root}/${prefix})
    foreach(source ${sources})
        if(source MATCHES "\\.h$")
            file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${source} ${root}/${prefix}/${source}
                 SYMBOLIC)
        endif()
    endforeach()
    target_include_directories(${target} PUBLIC ${root})
endfunction()
