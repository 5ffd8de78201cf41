target_sources(kelvor_ui_tests PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/medicinerecordpage_test.cpp
)
