# Writes the site's service worker, ${SITE}/sw.js: the cache's name,
# after a hash of the site's files (FILES, comma-separated, in ${SITE}),
# and the list of those files, then the worker itself (${WORKER}).
# Usage: cmake -DSITE=... -DFILES=a,b,c -DWORKER=web/sw.js -P service-worker.cmake
string(REPLACE "," ";" files "${FILES}")
set(hashes "")
set(names "")
foreach(file IN LISTS files)
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND hashes "${file} ${hash}\n")
  string(APPEND names "'${file}', ")
endforeach()
string(SHA256 build "${hashes}")
string(SUBSTRING ${build} 0 16 build)
file(READ ${WORKER} worker)
file(
  WRITE ${SITE}/sw.js
  "const site = { prefix: 'kestrel-', cache: 'kestrel-${build}', files: [${names}] };\n"
  "${worker}")
