# Run by ctest before it runs anything (a test include file): lists the cases of one test
# executable and declares its ctest entries.
#
# The cases run in a few shards, one process each, so Qt and the test fixtures start once per
# shard instead of once per case. A case of a suite whose name ends in "Slow" (it starts another
# program: the word processor, hostdemo, pemz-setup) is an entry of its own with the label "slow";
# `ctest -LE slow` leaves them out.
#
# Expects: executable, entries_file (written when older than the executable or the settings),
# settings_file (the file that sets these), prefix (entry names), folder (working directory),
# cases_per_shard, max_shards.

if(NOT EXISTS "${executable}")
  add_test("${prefix}/NOT_BUILT" "${executable}")
  return()
endif()

if("${executable}" IS_NEWER_THAN "${entries_file}" OR "${settings_file}" IS_NEWER_THAN "${entries_file}"
   OR "${CMAKE_CURRENT_LIST_FILE}" IS_NEWER_THAN "${entries_file}")
  set(ENV{QT_QPA_PLATFORM} offscreen)
  execute_process(COMMAND "${executable}" --gtest_list_tests WORKING_DIRECTORY "${folder}"
                  OUTPUT_VARIABLE listing ERROR_VARIABLE errors RESULT_VARIABLE result
                  TIMEOUT 60)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${executable} --gtest_list_tests failed (${result}):\n${listing}${errors}")
  endif()

  # Suite lines end in "." (a typed suite adds "  # TypeParam = ..."), case lines are indented.
  string(REPLACE ";" "\\;" listing "${listing}")
  string(REPLACE "\n" ";" lines "${listing}")
  set(fast 0)
  set(slow_cases "")
  set(suite "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "  #.*$" "" line "${line}")
    if(line MATCHES "^  ([^ ]+)")
      set(case "${suite}${CMAKE_MATCH_1}")
      # Prefix/Suite. or Suite/0. : the suite's own name is the part without them.
      string(REGEX REPLACE "^([^/]*/)?([^/.]+)(/[0-9]+)?\\.$" "\\2" own "${suite}")
      if(own MATCHES "Slow$")
        list(APPEND slow_cases "${case}")
      else()
        math(EXPR fast "${fast} + 1")
      endif()
    elseif(line MATCHES "^([^ ]+\\.)$")
      set(suite "${CMAKE_MATCH_1}")
    endif()
  endforeach()

  set(environment "QT_QPA_PLATFORM=offscreen")
  set(text "")
  if(fast GREATER 0)
    math(EXPR shards "(${fast} + ${cases_per_shard} - 1) / ${cases_per_shard}")
    if(shards GREATER max_shards)
      set(shards ${max_shards})
    endif()
    math(EXPR last "${shards} - 1")
    foreach(index RANGE ${last})
      math(EXPR number "${index} + 1")
      set(entry "${prefix}/${number}of${shards}")
      string(APPEND text
             "add_test([==[${entry}]==] [==[${executable}]==] [==[--gtest_filter=-*Slow.*:*Slow/*]==])\n"
             "set_tests_properties([==[${entry}]==] PROPERTIES WORKING_DIRECTORY [==[${folder}]==] "
             "ENVIRONMENT [==[${environment};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}]==])\n")
    endforeach()
  endif()
  foreach(case IN LISTS slow_cases)
    set(entry "${prefix}/${case}")
    string(APPEND text
           "add_test([==[${entry}]==] [==[${executable}]==] [==[--gtest_filter=${case}]==])\n"
           "set_tests_properties([==[${entry}]==] PROPERTIES WORKING_DIRECTORY [==[${folder}]==] "
           "ENVIRONMENT [==[${environment}]==] LABELS slow)\n")
  endforeach()
  file(WRITE "${entries_file}" "${text}")
endif()

include("${entries_file}")
