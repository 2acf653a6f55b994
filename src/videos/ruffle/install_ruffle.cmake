# Installs Ruffle for the viewer's player page: `npm ci` from the committed
# package.json and package-lock.json in a folder of the build, then Ruffle's
# files copied to the viewer's help folder. Run on every build with cmake -P;
# it does nothing while the installed version matches the lock file.
#
# When npm is missing or fails, it says so and leaves the build going: the
# viewer then lists its movies but its player shows none, and the test that
# plays a movie in Ruffle skips.
#
#   -DSOURCE=<folder of package.json> -DWORK=<npm's folder> -DTARGET=<where Ruffle goes> -DNPM=<npm or empty>
cmake_minimum_required(VERSION 3.25)

file(READ "${SOURCE}/package-lock.json" lock)
string(JSON wanted GET "${lock}" packages "node_modules/@ruffle-rs/ruffle" version)
if(EXISTS "${TARGET}/package.json" AND EXISTS "${TARGET}/ruffle.js")
  file(READ "${TARGET}/package.json" installed_package)
  string(JSON installed ERROR_VARIABLE not_json GET "${installed_package}" version)
  if(installed STREQUAL wanted)
    return()
  endif()
endif()

if(NOT NPM)
  message(WARNING "npm was not found: Ruffle ${wanted} is not installed, so the viewer plays no movie")
  return()
endif()

file(MAKE_DIRECTORY "${WORK}")
file(COPY "${SOURCE}/package.json" "${SOURCE}/package-lock.json" DESTINATION "${WORK}")
message(STATUS "Installing Ruffle ${wanted} with npm ci")
execute_process(
  COMMAND "${NPM}" ci --no-audit --no-fund --ignore-scripts --fetch-retries=1
  WORKING_DIRECTORY "${WORK}"
  RESULT_VARIABLE result
  OUTPUT_VARIABLE output
  ERROR_VARIABLE output
  TIMEOUT 600)
set(package "${WORK}/node_modules/@ruffle-rs/ruffle")
if(NOT result EQUAL 0 OR NOT EXISTS "${package}/ruffle.js")
  message(WARNING "npm ci failed (${result}): Ruffle ${wanted} is not installed, so the viewer plays no movie\n${output}")
  return()
endif()

file(REMOVE_RECURSE "${TARGET}")
file(MAKE_DIRECTORY "${TARGET}")
file(COPY "${package}/" DESTINATION "${TARGET}" PATTERN "*.map" EXCLUDE)
message(STATUS "Ruffle ${wanted} installed in ${TARGET}")
