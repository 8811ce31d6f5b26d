# vq_library(name folder deps...): a static library of every source in the folder and
# below it (main.cpp excepted, and subfolders that are libraries of their own, listed in
# VQ_OWN_LIBRARY_DIRS), with the Qt headers precompiled.
function(vq_library name folder)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
        ${CMAKE_SOURCE_DIR}/${folder}/*.cpp
        ${CMAKE_SOURCE_DIR}/${folder}/*.h
        ${CMAKE_SOURCE_DIR}/${folder}/*.qrc)
    list(FILTER srcs EXCLUDE REGEX ".*/main\\.cpp$")
    foreach(own ${VQ_OWN_LIBRARY_DIRS})
        if(NOT own STREQUAL folder)
            list(FILTER srcs EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${own}/")
        endif()
    endforeach()
    if(NOT srcs)
        # Folders still without code link as an empty interface.
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${ARGN})
        return()
    endif()
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
    target_precompile_headers(${name} PRIVATE ${CMAKE_SOURCE_DIR}/cmake/pch.h)
endfunction()
