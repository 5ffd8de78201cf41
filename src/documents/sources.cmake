target_sources(kelvor_core PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/documentdata.h
    ${CMAKE_CURRENT_LIST_DIR}/documentdata.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cf3record.h
    ${CMAKE_CURRENT_LIST_DIR}/cf3record.cpp
    ${CMAKE_CURRENT_LIST_DIR}/clinicalrecord.h
    ${CMAKE_CURRENT_LIST_DIR}/clinicalrecord.cpp
    ${CMAKE_CURRENT_LIST_DIR}/companiondocument.h
    ${CMAKE_CURRENT_LIST_DIR}/companiondocument.cpp
    ${CMAKE_CURRENT_LIST_DIR}/companiondocuments.h
    ${CMAKE_CURRENT_LIST_DIR}/companiondocuments.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cf3printout.h
    ${CMAKE_CURRENT_LIST_DIR}/cf3printout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cf3printtable.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cf4firstpage.h
    ${CMAKE_CURRENT_LIST_DIR}/cf4firstpage.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cf4xml.h
    ${CMAKE_CURRENT_LIST_DIR}/cf4xml.cpp
    ${CMAKE_CURRENT_LIST_DIR}/cf4printout.h
    ${CMAKE_CURRENT_LIST_DIR}/cf4printout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/freport.h
    ${CMAKE_CURRENT_LIST_DIR}/freport.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dischargesummary.h
    ${CMAKE_CURRENT_LIST_DIR}/dischargesummary.cpp
    ${CMAKE_CURRENT_LIST_DIR}/dsprintout.h
    ${CMAKE_CURRENT_LIST_DIR}/dsprintout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/medicalabstract.h
    ${CMAKE_CURRENT_LIST_DIR}/medicalabstract.cpp
    ${CMAKE_CURRENT_LIST_DIR}/medabsprintout.h
    ${CMAKE_CURRENT_LIST_DIR}/medabsprintout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/obhistory.h
    ${CMAKE_CURRENT_LIST_DIR}/obhistory.cpp
    ${CMAKE_CURRENT_LIST_DIR}/obprintout.h
    ${CMAKE_CURRENT_LIST_DIR}/obprintout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/pcrprintout.h
    ${CMAKE_CURRENT_LIST_DIR}/pcrprintout.cpp
    ${CMAKE_CURRENT_LIST_DIR}/printfields.h
    ${CMAKE_CURRENT_LIST_DIR}/printfields.cpp
    ${CMAKE_CURRENT_LIST_DIR}/physicalfindings.h
    ${CMAKE_CURRENT_LIST_DIR}/physicalfindings.cpp
    ${CMAKE_CURRENT_LIST_DIR}/referralprintouts.h
    ${CMAKE_CURRENT_LIST_DIR}/referralprintouts.cpp
)
# The insurer's definition of the electronic CF4, which every file written is
# checked against.
qt_add_resources(kelvor_core "kelvor_cf4dtd"
    PREFIX "/documents"
    BASE ${CMAKE_CURRENT_LIST_DIR}
    FILES ${CMAKE_CURRENT_LIST_DIR}/CF4.dtd
)
