# Writes the page, index.html, from index.html.in with everything the first
# paint and the form need inside it, so that they cost no request of their
# own: the style sheet, the main form's markup, and the scripts.
# Usage: cmake -DTEMPLATE=index.html.in -DOUTPUT=index.html -DSTYLE=kelvaro.css
#              -DMARKUP=forms.html "-DSCRIPTS=forms.js;form.js;app.js" -DRUNTIME=kelvaro.js
#              -P make_page.cmake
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
set(KELVARO_SCRIPT "")
foreach(script IN LISTS SCRIPTS)
  read_inline(content ${script} script)
  string(APPEND KELVARO_SCRIPT "${content}")
endforeach()
read_inline(KELVARO_RUNTIME ${RUNTIME} script)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
