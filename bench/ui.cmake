# The main window's speed on a real display; ui_window_bench.sh runs the first two under Xvfb,
# ui_play_cpu.sh the third.
find_package(Qt6 REQUIRED COMPONENTS Test Widgets)

add_executable(ui_spin_rate ${CMAKE_CURRENT_LIST_DIR}/ui_spin_rate.cpp)
target_link_libraries(ui_spin_rate PRIVATE quilbo_mainwindow quilbo_programwindows
                      quilbo_counting_random quilbo_test_fakes Qt6::Test)

add_executable(ui_history_bench ${CMAKE_CURRENT_LIST_DIR}/ui_history_bench.cpp)
target_link_libraries(ui_history_bench PRIVATE quilbo_mainwindow quilbo_programwindows
                      quilbo_clockrandom Qt6::Test benchmark::benchmark)
target_link_libraries(ui_history_bench PRIVATE quilbo_test_fakes)

add_executable(ui_play_cpu ${CMAKE_CURRENT_LIST_DIR}/ui_play_cpu.cpp)
target_link_libraries(ui_play_cpu PRIVATE quilbo_mainwindow quilbo_programwindows
                      quilbo_counting_random quilbo_display quilbo_test_fakes Qt6::Test)
