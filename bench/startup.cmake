# Start-up to first paint: the program itself, built from its own main with a probe that
# ends it at the first paint, against a minimal Qt window; startup_bench.sh times both.
find_package(Qt6 REQUIRED COMPONENTS Widgets)

add_executable(startup_quilbo ${PROJECT_SOURCE_DIR}/app/main.cpp
               ${CMAKE_CURRENT_LIST_DIR}/firstpaintprobe.cpp)
target_link_libraries(startup_quilbo PRIVATE quilbo_clockrandom quilbo_display quilbo_mainwindow
                      quilbo_programwindows quilbo_settings quilbo_settingsstore quilbo_sound
                      quilbo_translation)

add_executable(startup_minimal ${CMAKE_CURRENT_LIST_DIR}/minimalwindow.cpp
               ${CMAKE_CURRENT_LIST_DIR}/firstpaintprobe.cpp)
target_link_libraries(startup_minimal PRIVATE Qt6::Widgets)
