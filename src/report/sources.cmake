# The drawing under every printout: the canvas in millimetres, text fitting,
# pages that flow, the PDF writer and the fields the letterheads share. It
# knows no document; the documents draw with it.
target_sources(kelvor_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/pageflow.h
    ${CMAKE_CURRENT_LIST_DIR}/pageflow.cpp
    ${CMAKE_CURRENT_LIST_DIR}/printcanvas.h
    ${CMAKE_CURRENT_LIST_DIR}/printcanvas.cpp
    ${CMAKE_CURRENT_LIST_DIR}/printout.h
    ${CMAKE_CURRENT_LIST_DIR}/printout.cpp
)
