# Bash completion for kelvaro-count: its options, a file after --calendar,
# and "today" for a date.
_kelvaro_count() {
  local current=${COMP_WORDS[COMP_CWORD]}
  if [[ ${COMP_WORDS[COMP_CWORD - 1]} == --calendar ]]; then
    mapfile -t COMPREPLY < <(compgen -f -- "$current")
  elif [[ $current == -* ]]; then
    mapfile -t COMPREPLY < <(compgen -W '--both-ends --workdays --workdays=cn --statutory
      --rest --day --ics --weekend= --calendar --list-calendars --ymd --weeks --json --add
      --deadline= --help --version --' -- "$current")
  else
    mapfile -t COMPREPLY < <(compgen -W 'today' -- "$current")
  fi
}
complete -F _kelvaro_count kelvaro-count
