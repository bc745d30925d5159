# What a release carries beyond the programs: the names and the version every package shows,
# the Linux desktop data with the Debian package (CPack), and the Windows zip and MSI. Included
# by the top CMakeLists.txt right after project(); scripts/release.sh builds it all.

# The names shown by the packages, the version resource, the AppStream data and the installer.
set(BLITEDIT_APP_ID io.github.blitedit.blitedit)
set(BLITEDIT_DESCRIPTION "Vuno Blit Mode Editor")
set(BLITEDIT_SUMMARY "Edit the full-screen video modes of the Vuno emulator")
set(BLITEDIT_PUBLISHER "the blitedit developers")
set(BLITEDIT_COPYRIGHT "Copyright (c) the blitedit developers")
set(BLITEDIT_HOMEPAGE https://github.com/blitedit/blitedit)
set(BLITEDIT_SCREENSHOT
  https://raw.githubusercontent.com/blitedit/blitedit/v${PROJECT_VERSION}/packaging/screenshot.png)
set(BLITEDIT_MAINTAINER "blitedit developers <blitedit@users.noreply.github.com>"
  CACHE STRING "The Maintainer field of the Debian package")
# A later version of the MSI replaces an installed one of the same UpgradeCode: never change it.
set(BLITEDIT_MSI_UPGRADE_CODE 6E0F1C3A-52B7-4D39-9A44-2C1B8F0E7D15)

# CHANGELOG.md: each release an entry "## VERSION (YYYY-MM-DD)", the newest first, then
# paragraphs and "- " items. Its entries become the Debian changelog and the AppStream releases.
# The newest must be this version for a release (the release presets set BLITEDIT_RELEASE, and
# scripts/release.sh checks it first); any other build goes on without that entry, so that the
# version can be raised before the release's entry is written.
option(BLITEDIT_RELEASE "Build a release: CHANGELOG.md's newest entry must be this version" OFF)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
file(READ ${PROJECT_SOURCE_DIR}/CHANGELOG.md changelog)
# One list element a line (semicolons kept aside while the text is a list).
string(REPLACE ";" "<semicolon>" changelog "${changelog}")
string(REPLACE "\n" ";" changelog "${changelog}")

# blitedit_git(OUT ARGS...): the output of git in the source tree, empty where the tree is not a
# clone (a source tarball) or git fails.
function(blitedit_git out)
  set(result "")
  if(EXISTS ${PROJECT_SOURCE_DIR}/.git)
    execute_process(COMMAND git ${ARGN} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE result OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed
      ERROR_QUIET)
    if(failed)
      set(result "")
    endif()
  endif()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# blitedit_release_time(VERSION NEWER_VERSION OUT): the time (seconds since 1970) of the commit
# VERSION was released from: SOURCE_DATE_EPOCH for the newest entry (NEWER_VERSION empty), else
# its tag vVERSION, else the last commit before NEWER_VERSION's entry was written; empty where
# none is known.
function(blitedit_release_time version newer out)
  set(time "")
  if(newer STREQUAL "" AND DEFINED ENV{SOURCE_DATE_EPOCH})
    set(time $ENV{SOURCE_DATE_EPOCH})
  endif()
  if(time STREQUAL "")
    blitedit_git(time log -1 --format=%ct refs/tags/v${version} --)
  endif()
  if(time STREQUAL "" AND newer STREQUAL "")
    blitedit_git(time log -1 --format=%ct)
  elseif(time STREQUAL "")
    blitedit_git(added log --format=%H "-S## ${newer} (" -- CHANGELOG.md)
    if(added)
      string(REGEX REPLACE ".*\n" "" added "${added}")  # the oldest: the one that wrote it
      blitedit_git(time log -1 --format=%ct ${added}^)
    endif()
  endif()
  set(${out} "${time}" PARENT_SCOPE)
endfunction()

# blitedit_changelog_time(SECONDS OUT): "Thu, 17 Dec 2026 16:40:15 +0000" (the format of a Debian
# changelog's trailer line).
function(blitedit_changelog_time seconds out)
  set(saved "$ENV{SOURCE_DATE_EPOCH}")
  set(had_saved FALSE)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(had_saved TRUE)
  endif()
  set(ENV{SOURCE_DATE_EPOCH} ${seconds})
  string(TIMESTAMP text "%a, %d %b %Y %H:%M:%S +0000" UTC)
  if(had_saved)
    set(ENV{SOURCE_DATE_EPOCH} "${saved}")
  else()
    unset(ENV{SOURCE_DATE_EPOCH})
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

set(BLITEDIT_DEBIAN_CHANGELOG "")
set(BLITEDIT_APPSTREAM_RELEASES "")
set(BLITEDIT_RELEASE_DATE "")
set(entry_version "")
set(entry_date "")
set(newer_version "")  # the entry before, newer than this one, and its release's time
set(newer_time "")
set(entry_text "")     # the entry's lines as the Debian changelog has them
set(entry_xml "")      # and as AppStream's description markup
set(in_list FALSE)
macro(blitedit_end_entry)
  if(entry_version)
    if(in_list)
      string(APPEND entry_xml "          </ul>\n")
      set(in_list FALSE)
    endif()
    # Each entry carries the time of its own release, so that two releases on one day follow
    # each other; an older entry is kept before the newer one whatever the commits say.
    blitedit_release_time(${entry_version} "${newer_version}" entry_time)
    if(entry_time STREQUAL "")
      # No history to ask (a source tarball): the entry's day.
      execute_process(COMMAND date -u -d "${entry_date}" +%s OUTPUT_VARIABLE entry_time
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    endif()
    if(NOT newer_time STREQUAL "" AND NOT entry_time LESS newer_time)
      math(EXPR entry_time "${newer_time} - 1")
    endif()
    blitedit_changelog_time(${entry_time} stamp)
    string(APPEND BLITEDIT_DEBIAN_CHANGELOG
      "blitedit (${entry_version}) unstable; urgency=medium\n\n${entry_text}\n"
      " -- ${BLITEDIT_MAINTAINER}  ${stamp}\n\n")
    set(newer_version ${entry_version})
    set(newer_time ${entry_time})
    string(APPEND BLITEDIT_APPSTREAM_RELEASES
      "    <release version=\"${entry_version}\" date=\"${entry_date}\">\n"
      "      <description>\n${entry_xml}      </description>\n    </release>\n")
  endif()
endmacro()
foreach(line IN LISTS changelog)
  string(REPLACE "<semicolon>" ";" line "${line}")
  if(line MATCHES "^## ")
    blitedit_end_entry()
    if(NOT line MATCHES "^## ([0-9]+\\.[0-9]+\\.[0-9]+) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$")
      message(FATAL_ERROR "CHANGELOG.md: \"${line}\" is not \"## VERSION (YYYY-MM-DD)\"")
    endif()
    set(entry_version ${CMAKE_MATCH_1})
    set(entry_date ${CMAKE_MATCH_2})
    if(NOT BLITEDIT_RELEASE_DATE)
      if(NOT entry_version STREQUAL PROJECT_VERSION)
        string(CONCAT missing "CHANGELOG.md's newest entry is ${entry_version}, the project's version "
          "${PROJECT_VERSION}: add an entry \"## ${PROJECT_VERSION} (YYYY-MM-DD)\", the release's "
          "date and changes, at the top of CHANGELOG.md")
        if(BLITEDIT_RELEASE)
          message(FATAL_ERROR ${missing})
        endif()
        message(STATUS "Not a release: ${missing}")
      endif()
      set(BLITEDIT_RELEASE_DATE ${entry_date})
    endif()
    string(SUBSTRING ${entry_date} 0 4 BLITEDIT_FIRST_YEAR)
    set(entry_text "")
    set(entry_xml "")
    continue()
  endif()
  if(NOT entry_version OR line STREQUAL "")
    continue()
  endif()
  # Markdown's code quotes are left out of both; XML's three characters are escaped.
  string(REPLACE "`" "" plain "${line}")
  string(REPLACE "&" "&amp;" xml "${plain}")
  string(REPLACE "<" "&lt;" xml "${xml}")
  string(REPLACE ">" "&gt;" xml "${xml}")
  if(plain MATCHES "^- (.*)$")
    string(APPEND entry_text "  * ${CMAKE_MATCH_1}\n")
    if(NOT in_list)
      string(APPEND entry_xml "          <ul>\n")
      set(in_list TRUE)
    endif()
    string(REGEX REPLACE "^- " "" xml "${xml}")
    string(APPEND entry_xml "            <li>${xml}</li>\n")
  elseif(plain MATCHES "^  +(.*)$")
    # The next line of an item.
    string(APPEND entry_text "    ${CMAKE_MATCH_1}\n")
    string(REGEX REPLACE "^ +" "" xml "${xml}")
    string(REGEX REPLACE "</li>\n$" " ${xml}</li>\n" entry_xml "${entry_xml}")
  else()
    string(APPEND entry_text "  * ${plain}\n")
    if(in_list)
      string(APPEND entry_xml "          </ul>\n")
      set(in_list FALSE)
    endif()
    string(APPEND entry_xml "          <p>${xml}</p>\n")
  endif()
endforeach()
blitedit_end_entry()
if(NOT BLITEDIT_RELEASE_DATE)
  message(FATAL_ERROR "CHANGELOG.md has no entry \"## ${PROJECT_VERSION} (YYYY-MM-DD)\"")
endif()

# The years from the first release to this one, for the notices that want a year.
string(SUBSTRING ${BLITEDIT_RELEASE_DATE} 0 4 BLITEDIT_YEARS)
if(NOT BLITEDIT_FIRST_YEAR STREQUAL BLITEDIT_YEARS)
  set(BLITEDIT_YEARS ${BLITEDIT_FIRST_YEAR}-${BLITEDIT_YEARS})
endif()

set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(generated ${PROJECT_BINARY_DIR}/packaging)

if(NOT WIN32)
  # The Linux program's desktop data, its manual page and what Debian asks of a package's
  # documentation: the licence as `copyright`, the changelog and the manual page compressed.
  include(GNUInstallDirs)
  configure_file(${packaging}/linux/metainfo.xml.in
    ${generated}/${BLITEDIT_APP_ID}.metainfo.xml @ONLY)
  configure_file(${packaging}/linux/blitedit.1.in ${generated}/blitedit.1 @ONLY)
  file(WRITE ${generated}/changelog.new "${BLITEDIT_DEBIAN_CHANGELOG}")
  configure_file(${generated}/changelog.new ${generated}/changelog COPYONLY)

  # The licence in Debian's machine-readable form: the text of LICENSE, its blank lines ".".
  file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE licence_lines)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
  set(licence_text "")
  foreach(line IN LISTS licence_lines)
    if(line MATCHES "^(MIT License|Copyright .*)$")
      continue()
    elseif(line STREQUAL "")
      string(APPEND licence_text " .\n")
    else()
      string(APPEND licence_text " ${line}\n")
    endif()
  endforeach()
  string(REGEX REPLACE "^ \\.\n( \\.\n)*" "" licence_text "${licence_text}")
  file(WRITE ${generated}/copyright.new
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
    "Upstream-Name: blitedit\n"
    "Upstream-Contact: ${BLITEDIT_MAINTAINER}\n"
    "Source: ${BLITEDIT_HOMEPAGE}\n"
    "Comment: blitedit links the Qt 6 libraries dynamically; they come with their own packages\n"
    " and licences (LGPL-3).\n"
    "\n"
    "Files: *\n"
    "Copyright: ${BLITEDIT_YEARS} the blitedit developers\n"
    "License: Expat\n"
    "\n"
    "License: Expat\n"
    "${licence_text}")
  configure_file(${generated}/copyright.new ${generated}/copyright COPYONLY)

  # gzip -n: no name and no time in the header, so that the same text gives the same bytes.
  foreach(doc blitedit.1 changelog)
    execute_process(COMMAND gzip -9nc INPUT_FILE ${generated}/${doc}
      OUTPUT_FILE ${generated}/${doc}.gz COMMAND_ERROR_IS_FATAL ANY)
  endforeach()

  install(FILES ${generated}/${BLITEDIT_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${generated}/blitedit.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES ${generated}/copyright ${generated}/changelog.gz
    DESTINATION ${CMAKE_INSTALL_DOCDIR})

  # `cpack -G DEB` in the build tree: blitedit_VERSION_amd64.deb of what the install rules put
  # under /usr, the program stripped, its dependencies found by dpkg-shlibdeps.
  set(CPACK_PACKAGE_NAME blitedit)
  set(CPACK_PACKAGE_VENDOR "${BLITEDIT_PUBLISHER}")
  set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${BLITEDIT_SUMMARY}")
  string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "The console emulator Vuno lists the video modes it can switch to in\n"
    "full-screen mode in its blitter file, Vuno.blt. This editor shows every mode\n"
    "of that file in one window: its title, resolution, blitter, driver, flip and\n"
    "vsync switches, comments, and whether the emulator's menu offers it. Modes\n"
    "can be added, deleted, renamed and reordered. The file is saved only when\n"
    "Save is pressed, and a failed save leaves it as it was.")
  set(CPACK_PACKAGE_CONTACT "${BLITEDIT_MAINTAINER}")
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_STRIP_FILES ON)
  set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(CPACK_GENERATOR DEB)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION utils)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${BLITEDIT_HOMEPAGE})
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # Beyond the libraries: the window's font (the layout is measured in it) and Qt's platform
  # plugins, which Qt's GUI library only recommends (without them the program cannot start);
  # the Wayland plugin for a Wayland session of its own.
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-extra, qt6-qpa-plugins")
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
  set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
  # Every file and directory gets the time of SOURCE_DATE_EPOCH when it is set.
  set(CPACK_PRE_BUILD_SCRIPTS ${packaging}/linux/file_times.cmake)
  set(CPACK_OUTPUT_FILE_PREFIX ${PROJECT_BINARY_DIR}/packages)
  include(CPack)
else()
  # The Windows packages: `cmake --build --preset windows --target windows_packages` makes the
  # zip and the MSI in packages/ of the build tree. The MSI's codes: the UpgradeCode above
  # stays; the product code is derived from it and the version, so that each version has its
  # own and the same version the same; the components' GUIDs stay the same across versions (the
  # same files in the same places). package.sh makes the package code.
  string(UUID BLITEDIT_MSI_PRODUCT_CODE NAMESPACE ${BLITEDIT_MSI_UPGRADE_CODE}
    NAME "PRODUCT_CODE ${PROJECT_VERSION}" TYPE SHA1 UPPER)
  foreach(code PROGRAM_GUID SHORTCUT_GUID)
    string(UUID BLITEDIT_MSI_${code} NAMESPACE ${BLITEDIT_MSI_UPGRADE_CODE}
      NAME "${code}" TYPE SHA1 UPPER)
  endforeach()
  # Signed packages need the certificate when they are built: scripts/release.sh turns this on
  # when it is given one (SIGN_PKCS12, SIGN_PASSWORD), and README.txt says which it is.
  option(BLITEDIT_AUTHENTICODE "Sign blitedit.exe and the MSI (SIGN_PKCS12, SIGN_PASSWORD)" OFF)
  if(BLITEDIT_AUTHENTICODE)
    string(CONCAT BLITEDIT_SIGNATURE_NOTE
      "blitedit.exe and the installer are signed (Authenticode): Windows names\n"
      "the signer as the publisher when it asks whether to run them, and the\n"
      "signature shows on the Digital Signatures tab of the file's Properties.")
  else()
    string(CONCAT BLITEDIT_SIGNATURE_NOTE
      "This release is not signed: when blitedit.exe or the installer is\n"
      "started after a download, Windows says \"Unknown publisher\", and\n"
      "SmartScreen may say \"Windows protected your PC\" (\"More info\", then\n"
      "\"Run anyway\" starts it). Check the checksum first, as below.")
  endif()
  configure_file(${packaging}/windows/README.txt.in ${generated}/README.txt @ONLY
    NEWLINE_STYLE CRLF)
  # LICENSE.txt: the licence and the notices of the runtime parts the program carries.
  file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
  file(READ ${packaging}/windows/runtime-notices.txt notices)
  file(WRITE ${generated}/LICENSE.new "${licence}${notices}")
  configure_file(${generated}/LICENSE.new ${generated}/LICENSE.txt @ONLY NEWLINE_STYLE CRLF)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/LICENSE ${packaging}/windows/runtime-notices.txt)
  configure_file(${packaging}/windows/blitedit.wxs.in ${generated}/blitedit.wxs @ONLY)
  add_custom_target(windows_packages
    COMMAND bash ${packaging}/windows/package.sh $<TARGET_FILE:blitedit>
      ${PROJECT_SOURCE_DIR}/src/win32/icons/blitedit.ico ${generated}/README.txt
      ${generated}/LICENSE.txt ${generated}/blitedit.wxs ${PROJECT_VERSION}
      ${PROJECT_BINARY_DIR}/packages $<IF:$<BOOL:${BLITEDIT_AUTHENTICODE}>,signed,unsigned>
      "${BLITEDIT_DESCRIPTION}" ${BLITEDIT_HOMEPAGE}
    DEPENDS blitedit ${packaging}/windows/package.sh
    COMMENT "The zip and the MSI of blitedit.exe"
    VERBATIM)
endif()
