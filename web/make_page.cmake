# Writes the page, index.html, from index.html.in with everything the first
# paint and the form need inside it, so that they cost no request of their
# own: the style sheet, the main form's markup, and the scripts, minified
# together by esbuild.
# Usage: cmake -DTEMPLATE=index.html.in -DOUTPUT=index.html -DSTYLE=kelvaro.css
#              -DMARKUP=forms.html "-DSCRIPTS=forms.js;form.js;app.js" -DRUNTIME=kelvaro.js
#              -DESBUILD=/usr/bin/esbuild -P make_page.cmake
function(read_inline variable file closing_tag)
  file(READ ${file} content)
  # Inside <script> or <style>, the text must not close the element early.
  string(TOLOWER "${content}" lower)
  string(FIND "${lower}" "</${closing_tag}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${file} holds </${closing_tag} and cannot be inlined")
  endif()
  set(${variable} "${content}" PARENT_SCOPE)
endfunction()

read_inline(KELVARO_STYLE ${STYLE} style)
file(READ ${MARKUP} KELVARO_FORMS)
# The scripts are classic ones that share the page's globals (the runtime
# finds Module by name): minified as one script, top-level names kept.
set(joined "")
foreach(script IN LISTS SCRIPTS)
  file(READ ${script} content)
  string(APPEND joined "${content}\n")
endforeach()
set(joined_file ${OUTPUT}.scripts.js)
file(WRITE ${joined_file} "${joined}")
execute_process(COMMAND ${ESBUILD} --minify --loader=js --log-level=warning
                INPUT_FILE ${joined_file} OUTPUT_FILE ${joined_file}.min
                RESULT_VARIABLE minified)
if(NOT minified EQUAL 0)
  message(FATAL_ERROR "esbuild could not minify the page's scripts (${minified})")
endif()
read_inline(KELVARO_SCRIPT ${joined_file}.min script)
file(REMOVE ${joined_file} ${joined_file}.min)
read_inline(KELVARO_RUNTIME ${RUNTIME} script)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
