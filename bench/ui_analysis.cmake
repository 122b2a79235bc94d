# The analysis window's run time against quilbo-analyze and the library on the same work;
# ui_analysis_bench.sh runs it on a virtual display.
find_package(Qt6 REQUIRED COMPONENTS Test Widgets)

add_executable(ui_analysis_bench ${CMAKE_CURRENT_LIST_DIR}/ui_analysis_bench.cpp)
target_link_libraries(ui_analysis_bench PRIVATE quilbo_analysisui quilbo_widgets Qt6::Test)
add_dependencies(ui_analysis_bench quilbo-analyze)
