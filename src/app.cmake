# The application layer: windows, dialogs and the updater (panelapp, an object
# library so its compiled-in resources always reach the linked program), and the
# executable, which adds only the entry function. Included from src/CMakeLists.txt.

file(GLOB PANEL_APP_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
list(FILTER PANEL_APP_SOURCES EXCLUDE REGEX "/main\\.cpp$")
file(GLOB PANEL_APP_FORMS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/forms/*.ui)

if(PANEL_APP_SOURCES)
    # Catalogues: the .ts sources are compiled by lrelease at build time and
    # compiled in as :/language/ch.qm and :/language/en.qm. lrelease runs silent:
    # it would count, on every build, the entries left empty on purpose (names,
    # letters and figures that read the same in both languages), which it leaves
    # out so that their source text shows.
    file(GLOB PANEL_TS_FILES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/language/*.ts)
    set(PANEL_QM_FILES)
    if(PANEL_TS_FILES)
        set_source_files_properties(${PANEL_TS_FILES} PROPERTIES OUTPUT_LOCATION ${CMAKE_CURRENT_BINARY_DIR}/language)
        qt5_add_translation(PANEL_QM_FILES ${PANEL_TS_FILES} OPTIONS -silent)
        set(PANEL_LANG_QRC ${CMAKE_CURRENT_BINARY_DIR}/language.qrc)
        set(_qrc "<RCC>\n  <qresource prefix=\"/language\">\n")
        foreach(qm ${PANEL_QM_FILES})
            get_filename_component(_name ${qm} NAME)
            string(APPEND _qrc "    <file alias=\"${_name}\">language/${_name}</file>\n")
        endforeach()
        string(APPEND _qrc "  </qresource>\n</RCC>\n")
        file(WRITE ${PANEL_LANG_QRC}.in "${_qrc}")
        configure_file(${PANEL_LANG_QRC}.in ${PANEL_LANG_QRC} COPYONLY)
        set_source_files_properties(${PANEL_LANG_QRC} PROPERTIES OBJECT_DEPENDS "${PANEL_QM_FILES}")
    endif()

    set(PANEL_QRC)
    if(EXISTS ${PROJECT_SOURCE_DIR}/resources/resources.qrc)
        set(PANEL_QRC ${PROJECT_SOURCE_DIR}/resources/resources.qrc)
    endif()

    add_library(panelapp OBJECT ${PANEL_APP_SOURCES} ${PANEL_APP_FORMS} ${PANEL_QRC} ${PANEL_LANG_QRC} ${PANEL_QM_FILES})
    target_include_directories(panelapp PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
    target_link_libraries(panelapp PUBLIC panelcore panellink panelwidgets Qt5::Widgets Qt5::Network Qt5::SerialPort)

    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
        add_executable(dsppanel ${CMAKE_CURRENT_SOURCE_DIR}/main.cpp)
        target_link_libraries(dsppanel PRIVATE panelapp)
    endif()
endif()
