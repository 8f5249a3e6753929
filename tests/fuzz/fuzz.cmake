# The fuzz targets of the readers of outside files. Each entry (FuzzEntries.h) is a small
# library that links only what its reader needs; the normal tests run every seed of the
# corpora through the same entries. With PAVIX_FUZZ (clang) each entry also gets its
# libFuzzer target fuzz_<name>, a test that runs the seeds once (label "fuzz"), and the
# target fuzz_targets builds them all and nothing else.
set(PAVIX_FUZZ_DATA ${PROJECT_SOURCE_DIR}/tests/data/fuzz)
# The seeds' runs: offscreen, the system libraries' own leaks (fontconfig) not counted, a
# failing input kept in the build folder.
set(PAVIX_FUZZ_ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/scripts/lsan.supp")
set(PAVIX_FUZZ_FINDINGS ${CMAKE_CURRENT_BINARY_DIR}/fuzz-findings/)

add_library(pavix_fuzz_input STATIC ${CMAKE_CURRENT_LIST_DIR}/FuzzInput.cpp)
target_link_libraries(pavix_fuzz_input PUBLIC pavix_settings Qt6::Core)
target_include_directories(pavix_fuzz_input PUBLIC ${CMAKE_CURRENT_LIST_DIR})

set(PAVIX_FUZZ_TARGETS)
# pavix_fuzz_entry(name function source corpus libs...)
function(pavix_fuzz_entry name function source corpus)
  add_library(pavix_fuzz_${name} STATIC ${CMAKE_CURRENT_LIST_DIR}/${source})
  target_link_libraries(pavix_fuzz_${name} PUBLIC pavix_fuzz_input ${ARGN})
  if(PAVIX_FUZZ)
    add_executable(fuzz_${name} ${CMAKE_CURRENT_LIST_DIR}/FuzzMain.cpp)
    target_compile_definitions(fuzz_${name} PRIVATE PAVIX_FUZZ_ENTRY=${function})
    target_link_libraries(fuzz_${name} PRIVATE pavix_fuzz_${name} Qt6::Gui)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    add_test(NAME FuzzSeeds.${name} COMMAND fuzz_${name} -runs=0 -artifact_prefix=${PAVIX_FUZZ_FINDINGS} ${corpus})
    set_tests_properties(FuzzSeeds.${name} PROPERTIES LABELS fuzz ENVIRONMENT "${PAVIX_FUZZ_ENVIRONMENT}")
    set(PAVIX_FUZZ_TARGETS ${PAVIX_FUZZ_TARGETS} fuzz_${name} PARENT_SCOPE)
  endif()
endfunction()

pavix_fuzz_entry(zip ZipFuzzOne ZipFuzzEntry.cpp ${PAVIX_FUZZ_DATA}/zip pavix_platform)
pavix_fuzz_entry(table_file TableFileFuzzOne TableFileFuzzEntry.cpp ${PAVIX_FUZZ_DATA}/table_file pavix_render)
pavix_fuzz_entry(picture PictureFuzzOne PictureFuzzEntry.cpp ${PAVIX_FUZZ_DATA}/picture pavix_render)
pavix_fuzz_entry(card_reply CardReplyFuzzOne CardReplyFuzzEntry.cpp ${PAVIX_FUZZ_DATA}/card_reply pavix_comm)
pavix_fuzz_entry(scan_files ScanFilesFuzzOne ScanFilesFuzzEntry.cpp ${PAVIX_FUZZ_DATA}/scan_files pavix_common)
pavix_fuzz_entry(language_file LanguageFileFuzzOne LanguageFileFuzzEntry.cpp ${PAVIX_FUZZ_DATA}/language_file
  pavix_common)
pavix_fuzz_entry(colony_answer ColonyAnswerFuzzOne ColonyAnswerFuzzEntry.cpp ${PAVIX_FUZZ_DATA}/colony_answer pavix_comm)
pavix_fuzz_entry(gprs_record GprsRecordFuzzOne GprsRecordFuzzEntry.cpp ${PAVIX_FUZZ_DATA}/gprs_record pavix_comm)
# The network block is the network tool's; its reader alone is built here, without the
# tool's window.
pavix_fuzz_entry(network_file NetworkFileFuzzOne NetworkFileFuzzEntry.cpp ${PAVIX_FUZZ_DATA}/network_file
  pavix_setupcomm)
target_sources(pavix_fuzz_network_file PRIVATE ${PROJECT_SOURCE_DIR}/tools/netconfig/uNcfBlock.cpp)
target_include_directories(pavix_fuzz_network_file PUBLIC ${PROJECT_SOURCE_DIR}/tools/netconfig)

# The RTF reader's entry checks what it read as well (RtfFuzzEntry.h).
add_library(pavix_rtf_fuzz_entry STATIC ${CMAKE_CURRENT_LIST_DIR}/RtfFuzzEntry.cpp)
target_link_libraries(pavix_rtf_fuzz_entry PUBLIC pavix_settings pavix_platform)
if(PAVIX_FUZZ)
  add_executable(fuzz_rtf_reader ${CMAKE_CURRENT_LIST_DIR}/RtfReaderFuzz.cpp)
  target_link_libraries(fuzz_rtf_reader PRIVATE pavix_rtf_fuzz_entry)
  target_link_options(fuzz_rtf_reader PRIVATE -fsanitize=fuzzer)
  add_test(NAME FuzzSeeds.rtf_reader COMMAND fuzz_rtf_reader -runs=0 -artifact_prefix=${PAVIX_FUZZ_FINDINGS}
    ${PROJECT_SOURCE_DIR}/tests/data/rtf/corpus)
  set_tests_properties(FuzzSeeds.rtf_reader PROPERTIES LABELS fuzz ENVIRONMENT "${PAVIX_FUZZ_ENVIRONMENT}")
  file(MAKE_DIRECTORY ${PAVIX_FUZZ_FINDINGS})
  add_custom_target(fuzz_targets DEPENDS fuzz_rtf_reader ${PAVIX_FUZZ_TARGETS})
endif()
