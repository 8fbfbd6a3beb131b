# Writes sw.js from sw.js.in with a cache name drawn from the site's files,
# so that any change to them replaces what visitors have cached.
# Usage: cmake -DTEMPLATE=sw.js.in -DOUTPUT=sw.js -DFILES="a;b;..." -P make_service_worker.cmake
set(digests)
foreach(file IN LISTS FILES)
  file(SHA256 ${file} digest)
  string(APPEND digests ${digest})
endforeach()
string(SHA256 all "${digests}")
string(SUBSTRING ${all} 0 16 KELVARO_SITE_VERSION)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
