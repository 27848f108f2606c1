# Writes the unattended download's unit with the folder its dalvo-cli lies in:
#   cmake -DBINDIR=<folder of dalvo-cli> -DDATADIR=<share folder> -DOUTPUT=<unit file> -P WriteUnit.cmake
# The install runs it with the prefix of that install; the unit's test with the build tree's.
configure_file(${CMAKE_CURRENT_LIST_DIR}/dalvo-download.service.in ${OUTPUT} @ONLY)
