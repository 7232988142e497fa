# The hosting window and the screens: kept apart from vorela_platform so that only what shows
# a window links Qt Quick.
add_library(vorela_platform_window STATIC
  ${CMAKE_CURRENT_LIST_DIR}/HostWindow.cpp ${CMAKE_CURRENT_LIST_DIR}/HostWindow.h)
target_include_directories(vorela_platform_window PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(vorela_platform_window PUBLIC vorela_platform Qt6::Gui Qt6::Quick PRIVATE PkgConfig::XCB)
