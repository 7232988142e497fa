# The platform layers that need D-Bus or Qt Multimedia, kept apart so that only their users
# link those modules.
add_library(vorela_platform_media STATIC
  ${CMAKE_CURRENT_LIST_DIR}/AudioPlayer.cpp ${CMAKE_CURRENT_LIST_DIR}/AudioPlayer.h
  ${CMAKE_CURRENT_LIST_DIR}/Beeper.cpp ${CMAKE_CURRENT_LIST_DIR}/Beeper.h
  ${CMAKE_CURRENT_LIST_DIR}/SystemNotifier.cpp ${CMAKE_CURRENT_LIST_DIR}/SystemNotifier.h
)
target_include_directories(vorela_platform_media PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(vorela_platform_media PUBLIC vorela_platform Qt6::Core Qt6::DBus Qt6::Multimedia)
