add_executable(analysis_bench analysis_bench.cpp)
target_link_libraries(analysis_bench PRIVATE quilbo_batch benchmark::benchmark)

# The options' machine's skip-ahead kernel, the yardstick of the other kernels' benchmarks.
add_library(quilbo_bench_baseline STATIC skipaheadbaseline.cpp skipaheadbaseline.h)
target_link_libraries(quilbo_bench_baseline PUBLIC benchmark::benchmark
                      PRIVATE quilbo_model quilbo_settings quilbo_simulate)

add_executable(machines_bench machines_bench.cpp)
target_link_libraries(machines_bench PRIVATE quilbo_batch quilbo_machinefile quilbo_model
                      quilbo_settings quilbo_simulate benchmark::benchmark)
target_compile_definitions(machines_bench PRIVATE
                           QUILBO_MACHINES_DIR="${PROJECT_SOURCE_DIR}/data/machines")

add_executable(simulate_bench simulate_bench.cpp)
target_link_libraries(simulate_bench PRIVATE quilbo_simulate quilbo_batch quilbo_bench_baseline
                      quilbo_machinefile
                      quilbo_model quilbo_settings benchmark::benchmark)
target_compile_definitions(simulate_bench PRIVATE
                           QUILBO_MACHINES1_DIR="${PROJECT_SOURCE_DIR}/data/machines1"
                           QUILBO_PRESETS_DIR="${PROJECT_SOURCE_DIR}/data/machines")

add_executable(exact_bench exact_bench.cpp)
target_link_libraries(exact_bench PRIVATE quilbo_exact quilbo_batch quilbo_machinefile
                      quilbo_settings benchmark::benchmark)
target_compile_definitions(exact_bench PRIVATE
                           QUILBO_MACHINES_DIR="${PROJECT_SOURCE_DIR}/data/machines")
