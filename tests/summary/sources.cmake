target_sources(kelvor_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/cf4pages_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cf4station.h
    ${CMAKE_CURRENT_LIST_DIR}/checklist_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/claimreadiness_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/editorharness.h
    ${CMAKE_CURRENT_LIST_DIR}/editor_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/posting_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/summaryrecord_test.cpp
    ${CMAKE_CURRENT_LIST_DIR}/textguards_test.cpp
)
