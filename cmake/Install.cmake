# What `cmake --install` puts where (GNU directory names, so --prefix and DESTDIR work):
#   bin/                         the programs
#   share/man/man1, man5         the manual pages, roff written by hand in man/
#   share/ventrolo/              the demo's traffic script; examples/ holds sample station files
#   lib/systemd/system/          ventrolo@.service, the program under tmux as a service
include(GNUInstallDirs)

# A new program adds its target here and its page to man/.
set(VENTROLO_INSTALLED_PROGRAMS ventrolo ventrolo-log ventrolo-report ventrolo-station-sim
    ventrolo-tnc-sim)
foreach(program IN LISTS VENTROLO_INSTALLED_PROGRAMS)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()
endforeach()

file(GLOB VENTROLO_MAN_PAGES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/man/*.[1-8])
foreach(page IN LISTS VENTROLO_MAN_PAGES)
  string(REGEX MATCH "[1-8]$" section ${page})
  install(FILES ${page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man${section})
endforeach()

install(FILES ${CMAKE_SOURCE_DIR}/sim/default-traffic.txt ${CMAKE_SOURCE_DIR}/sim/sensor-codes.txt
              ${CMAKE_SOURCE_DIR}/sim/sensor-lines.jsonl
        DESTINATION ${CMAKE_INSTALL_DATADIR}/ventrolo)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/examples/
        DESTINATION ${CMAKE_INSTALL_DATADIR}/ventrolo/examples)

# The unit names the installed program, so it is written at install time, when the prefix
# given to `cmake --install --prefix` is known.
set(VENTROLO_SYSTEMD_UNIT_DIR "lib/systemd/system" CACHE STRING
    "Where the systemd unit goes, relative to the prefix (or absolute)")
find_program(VENTROLO_TMUX tmux PATHS /usr/bin /bin NO_DEFAULT_PATH)
if(NOT VENTROLO_TMUX)
  set(VENTROLO_TMUX /usr/bin/tmux)
endif()
install(CODE "
  set(VENTROLO_BINDIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  if(IS_ABSOLUTE \"${CMAKE_INSTALL_BINDIR}\")
    set(VENTROLO_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
  endif()
  set(VENTROLO_TMUX \"${VENTROLO_TMUX}\")
  configure_file(\"${CMAKE_SOURCE_DIR}/dist/ventrolo@.service.in\"
                 \"${CMAKE_BINARY_DIR}/unit/ventrolo@.service\" @ONLY)
  set(unit_dir \"${VENTROLO_SYSTEMD_UNIT_DIR}\")
  if(NOT IS_ABSOLUTE \"\${unit_dir}\")
    set(unit_dir \"\${CMAKE_INSTALL_PREFIX}/\${unit_dir}\")
  endif()
  file(INSTALL \"${CMAKE_BINARY_DIR}/unit/ventrolo@.service\" DESTINATION \"\${unit_dir}\")
")

# The install tree checked as a whole: installed into a scratch prefix and each part tried.
if(VENTROLO_TESTS)
  add_test(NAME InstallTree
           COMMAND ${CMAKE_SOURCE_DIR}/tests/install/check-install-tree.sh ${CMAKE_BINARY_DIR}
                   ${PROJECT_VERSION})
  set_tests_properties(InstallTree PROPERTIES TIMEOUT 300)
endif()
