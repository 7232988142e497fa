# The platform layers that need D-Bus or sound, kept apart so that only their users link them.
add_library(vorela_platform_media STATIC
  ${CMAKE_CURRENT_LIST_DIR}/AudioPlayer.cpp ${CMAKE_CURRENT_LIST_DIR}/AudioPlayer.h
  ${CMAKE_CURRENT_LIST_DIR}/Beeper.cpp ${CMAKE_CURRENT_LIST_DIR}/Beeper.h
  ${CMAKE_CURRENT_LIST_DIR}/MediaModule.cpp ${CMAKE_CURRENT_LIST_DIR}/MediaModule.h
  ${CMAKE_CURRENT_LIST_DIR}/SystemNotifier.cpp ${CMAKE_CURRENT_LIST_DIR}/SystemNotifier.h
)
target_include_directories(vorela_platform_media PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_link_libraries(vorela_platform_media PUBLIC vorela_platform Qt6::Core Qt6::DBus)

# Qt Multimedia and what it brings (the sound server's client, the decoders) in a module that
# the players open at the first sound, so that a window that plays none maps none of it.
add_library(vorela_media MODULE ${CMAKE_CURRENT_LIST_DIR}/MediaBackend.cpp ${CMAKE_CURRENT_LIST_DIR}/MediaModule.h)
target_link_libraries(vorela_media PRIVATE Qt6::Core Qt6::Multimedia)
# Beside the program, where the players look first.
set_target_properties(vorela_media PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/src/app)
add_dependencies(vorela_platform_media vorela_media)
target_compile_definitions(vorela_platform_media PRIVATE
  VORELA_MEDIA_MODULE_NAME="$<TARGET_FILE_NAME:vorela_media>"
  VORELA_MEDIA_MODULE_PATH="$<TARGET_FILE:vorela_media>")
