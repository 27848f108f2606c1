# Installs the build into a temporary prefix and starts the installed dalvo-cli from there:
# every file a desktop expects is in its place and the tool runs from where it was put.
#   cmake -DBUILD_DIR=... -DWORK_DIR=... -P InstallTest.cmake
set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${prefix})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}): ${err}")
endif()

foreach(file
    bin/dalvo-cli bin/dalvo-sim
    share/applications/org.dalvo.Dalvo.desktop
    share/metainfo/org.dalvo.Dalvo.metainfo.xml
    share/icons/hicolor/scalable/apps/dalvo.svg
    share/icons/hicolor/48x48/apps/dalvo.png
    share/icons/hicolor/256x256/apps/dalvo.png
    share/man/man1/dalvo.1.gz share/man/man1/dalvo-cli.1.gz share/man/man1/dalvo-sim.1.gz
    share/doc/dalvo/copyright
    share/dalvo/help/en/index.html share/dalvo/help/ru/index.html)
  if(NOT EXISTS ${prefix}/${file})
    message(FATAL_ERROR "not installed: ${file}")
  endif()
endforeach()

# From an empty folder, with a data folder of its own: nothing may be written beside it.
set(run_dir ${WORK_DIR}/run)
file(REMOVE_RECURSE ${run_dir})
file(MAKE_DIRECTORY ${run_dir})
execute_process(COMMAND ${prefix}/bin/dalvo-cli --help WORKING_DIRECTORY ${run_dir}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT out MATCHES "Usage: dalvo-cli")
  message(FATAL_ERROR "installed dalvo-cli --help: status ${rc}\n${out}\n${err}")
endif()
file(GLOB left ${run_dir}/*)
if(left)
  message(FATAL_ERROR "dalvo-cli --help wrote into the folder it was started in: ${left}")
endif()
