# End-to-end test: the built program in tmux.
add_executable(e2e_cells ${CMAKE_SOURCE_DIR}/tests/e2e/cells.cpp)
add_test(NAME e2e_tmux
         COMMAND sh ${CMAKE_SOURCE_DIR}/tests/e2e/tmux_test.sh
                 $<TARGET_FILE:kestrel> $<TARGET_FILE:e2e_cells>)
set_tests_properties(e2e_tmux PROPERTIES TIMEOUT 90 SKIP_RETURN_CODE 77)
add_test(NAME e2e_pipes COMMAND sh ${CMAKE_SOURCE_DIR}/tests/e2e/pipe_test.sh
                                $<TARGET_FILE:kestrel>)
set_tests_properties(e2e_pipes PROPERTIES TIMEOUT 90)
add_test(NAME e2e_half_sign COMMAND sh ${CMAKE_SOURCE_DIR}/tests/e2e/half_sign.sh
                                    $<TARGET_FILE:kestrel>)
set_tests_properties(e2e_half_sign PROPERTIES TIMEOUT 90 SKIP_RETURN_CODE 77)
add_test(NAME e2e_refusal COMMAND sh ${CMAKE_SOURCE_DIR}/tests/e2e/refusal.sh
                                  $<TARGET_FILE:kestrel>)
set_tests_properties(e2e_refusal PROPERTIES TIMEOUT 90 SKIP_RETURN_CODE 77)
