# The one moment that the build writes into what it makes (the Windows
# executable's time stamp, the installer's dates, the Debian package's file
# dates), so that a build of one commit gives the same bytes whenever and
# wherever it runs:
#   KAVRI_SOURCE_DATE_EPOCH   seconds since 1970 (UTC)
# It is the caller's SOURCE_DATE_EPOCH when one is given (the Reproducible
# Builds convention, as Debian's package builds set it), else the time of the
# checked-out commit. Without either (a tree that is no git checkout) it stays
# empty and each tool takes the time of the build.
#
# The Makefile configures afresh on every run, so a new commit gives a new
# value; the steps that write it take it on their command lines, so a changed
# value re-runs them.

set(KAVRI_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
if(KAVRI_SOURCE_DATE_EPOCH STREQUAL "")
  execute_process(COMMAND git log -1 --format=%ct
                  WORKING_DIRECTORY "${CMAKE_SOURCE_DIR}"
                  RESULT_VARIABLE kavri_git_status
                  OUTPUT_VARIABLE KAVRI_SOURCE_DATE_EPOCH
                  OUTPUT_STRIP_TRAILING_WHITESPACE
                  ERROR_QUIET)
  if(NOT kavri_git_status EQUAL 0)
    set(KAVRI_SOURCE_DATE_EPOCH "")
    message(WARNING "No SOURCE_DATE_EPOCH given and ${CMAKE_SOURCE_DIR} is no git checkout: "
                    "the Windows executable, the installer and the Debian package carry the time of the build. "
                    "Give SOURCE_DATE_EPOCH (seconds since 1970) for a reproducible build.")
  endif()
endif()
if(NOT KAVRI_SOURCE_DATE_EPOCH MATCHES "^([0-9]+)?$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH must be a number of seconds since 1970, not \"${KAVRI_SOURCE_DATE_EPOCH}\"")
endif()
