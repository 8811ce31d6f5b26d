# vq_library(name folder deps...): a static library of every source in the folder and
# below it (main.cpp excepted, and subfolders that are libraries of their own, listed in
# VQ_OWN_LIBRARY_DIRS). Resource files go into an object library of their own, so the
# resource compiler's output is not batched with the code.
function(vq_library name folder)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
        ${CMAKE_SOURCE_DIR}/${folder}/*.cpp
        ${CMAKE_SOURCE_DIR}/${folder}/*.h)
    file(GLOB_RECURSE qrcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.qrc)
    list(FILTER srcs EXCLUDE REGEX ".*/main\\.cpp$")
    foreach(own ${VQ_OWN_LIBRARY_DIRS})
        if(NOT own STREQUAL folder)
            list(FILTER srcs EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${own}/")
            list(FILTER qrcs EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${own}/")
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
    if(qrcs)
        add_library(${name}_resources OBJECT ${qrcs})
        target_link_libraries(${name}_resources PRIVATE Qt6::Core)
        set_target_properties(${name}_resources PROPERTIES UNITY_BUILD OFF)
        target_link_libraries(${name} PUBLIC ${name}_resources)
    endif()
endfunction()
