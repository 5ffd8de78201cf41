# Checks that src/ keeps its layers: base/ uses no other folder, report/
# (the drawing under the printouts) uses base/ and data/ and knows no
# document or subsystem, the subsystems never include app/ or ui/, users/ is below app/, medication/
# never includes summary/ (it takes the stay as a plain ID), summary/ never
# includes documents/ or referrals/ (the editor reaches them through
# CompanionStores), documents/ never includes referrals/ (which builds on it),
# update/ stands beside the other subsystems and includes none of them, and
# the logic never includes the windows. Run as: cmake -DSRC=<src dir> -P checklayers.cmake
if(NOT SRC)
    message(FATAL_ERROR "SRC is not set")
endif()

file(GLOB folders LIST_DIRECTORIES true RELATIVE ${SRC} ${SRC}/*)
set(problems "")
foreach(folder IN LISTS folders)
    if(NOT IS_DIRECTORY ${SRC}/${folder} OR folder STREQUAL "ui" OR folder STREQUAL "app")
        continue()
    endif()
    set(forbidden app ui)
    if(folder STREQUAL "base")
        set(forbidden app ui data report users medication summary documents referrals update)
    elseif(folder STREQUAL "data")
        set(forbidden app ui report users medication summary documents referrals update)
    elseif(folder STREQUAL "report")
        set(forbidden app ui users medication summary documents referrals update)
    elseif(folder STREQUAL "medication")
        set(forbidden app ui summary documents)
    elseif(folder STREQUAL "summary")
        set(forbidden app ui documents referrals)
    elseif(folder STREQUAL "documents")
        set(forbidden app ui referrals)
    elseif(folder STREQUAL "update")
        set(forbidden app ui summary medication documents referrals)
    endif()
    list(JOIN forbidden "|" pattern)
    file(GLOB_RECURSE sources ${SRC}/${folder}/*.h ${SRC}/${folder}/*.cpp)
    foreach(source IN LISTS sources)
        file(STRINGS ${source} lines REGEX "^#include \"(${pattern})/")
        foreach(line IN LISTS lines)
            file(RELATIVE_PATH name ${SRC} ${source})
            string(APPEND problems "\n  ${name}: ${line}")
        endforeach()
    endforeach()
endforeach()
# app/ sits above the subsystems and below the windows.
file(GLOB_RECURSE sources ${SRC}/app/*.h ${SRC}/app/*.cpp)
foreach(source IN LISTS sources)
    file(STRINGS ${source} lines REGEX "^#include \"ui/")
    foreach(line IN LISTS lines)
        file(RELATIVE_PATH name ${SRC} ${source})
        string(APPEND problems "\n  ${name}: ${line}")
    endforeach()
endforeach()

if(problems)
    message(FATAL_ERROR "includes against the layers of src/:${problems}")
endif()
