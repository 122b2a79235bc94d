# The slump graph's costs, and the main window's spin rate with the graph open and closed;
# ui_slumpgraph_bench.sh runs both on a virtual display.
find_package(Qt6 REQUIRED COMPONENTS Test Widgets)

add_executable(ui_slumpgraph_bench ${CMAKE_CURRENT_LIST_DIR}/ui_slumpgraph_bench.cpp)
target_link_libraries(ui_slumpgraph_bench PRIVATE quilbo_slumpgraph quilbo_display Qt6::Test
                      benchmark::benchmark)
target_link_libraries(ui_slumpgraph_bench PRIVATE quilbo_test_fakes)

add_executable(ui_slumpgraph_spin_rate ${CMAKE_CURRENT_LIST_DIR}/ui_slumpgraph_spin_rate.cpp)
target_link_libraries(ui_slumpgraph_spin_rate PRIVATE quilbo_mainwindow quilbo_programwindows
                      quilbo_clockrandom quilbo_slumpgraph Qt6::Test)
target_link_libraries(ui_slumpgraph_spin_rate PRIVATE quilbo_test_fakes quilbo_ui_fakes)
