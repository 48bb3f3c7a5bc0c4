# The name the loader knows a pkg-config module's library by ("libzip.so.4"),
# read from the library the build would have linked, for code that opens it
# on demand; and the package dependency that library's shlibs entry gives
# ("libzip4 (>= 1.7.3)"), for the Debian package, since no link shows it.
function(quarvenda_soname prefix soname_var depends_var)
    list(GET ${prefix}_LINK_LIBRARIES 0 library)
    execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${library} OUTPUT_VARIABLE dump
                    RESULT_VARIABLE failed)
    if(failed OR NOT dump MATCHES "SONAME[ \t]+(([^ \t\r\n]+)\\.so\\.([0-9]+))")
        message(FATAL_ERROR "no SONAME in ${library}")
    endif()
    set(${soname_var} ${CMAKE_MATCH_1} PARENT_SCOPE)
    # Debian's rule for the package's name, when dpkg cannot say more.
    set(depends "${CMAKE_MATCH_2}${CMAKE_MATCH_3}")
    # A shlibs line: the name, the number, then the dependency.
    set(shlibs_key "${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ")

    file(REAL_PATH ${library} real)
    execute_process(COMMAND dpkg-query -S ${real} OUTPUT_VARIABLE owner
                    RESULT_VARIABLE failed ERROR_QUIET)
    if(NOT failed AND owner MATCHES "^([^:, ]+(:[^:, ]+)?): ")
        execute_process(COMMAND dpkg-query --control-show ${CMAKE_MATCH_1} shlibs
                        OUTPUT_VARIABLE shlibs RESULT_VARIABLE failed ERROR_QUIET)
        if(NOT failed)
            string(REPLACE "\n" ";" shlibs "${shlibs}")
            foreach(line IN LISTS shlibs)
                string(FIND "${line}" "${shlibs_key}" at)
                if(at EQUAL 0)
                    string(LENGTH "${shlibs_key}" skip)
                    string(SUBSTRING "${line}" ${skip} -1 depends)
                    break()
                endif()
            endforeach()
        endif()
    endif()
    set(${depends_var} ${depends} PARENT_SCOPE)
endfunction()
