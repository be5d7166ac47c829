#!/usr/bin/env bash
# check_floors_test.sh CHECK_FLOORS: the floor check on small trees made here, each
# broken in one way (or not at all), and what it must say.
set -uo pipefail

check=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
failures=0

# put TREE FILE [INCLUDE...]: a file that includes the given headers.
put() {
  local tree=$1 file=$2
  shift 2
  mkdir -p "$root/$tree/$(dirname "$file")"
  : > "$root/$tree/$file"
  for include in "$@"; do echo "#include \"$include\"" >> "$root/$tree/$file"; done
}

# A small core that keeps its floors, the platform interface included.
clean_tree() {
  local tree=$1
  put "$tree" base/platform.h
  put "$tree" base/reports.h
  put "$tree" base/reports.cpp base/reports.h base/platform.h
  put "$tree" machine/memory.h base/reports.h
  put "$tree" machine/memory.cpp machine/memory.h machine/pia.h
  put "$tree" machine/pia.h
  put "$tree" machine/pia.cpp machine/pia.h machine/memory_map.h
  put "$tree" machine/memory_map.h
  put "$tree" machine/memory_map.cpp machine/memory_map.h
  put "$tree" host/events.h
  put "$tree" host/events.cpp host/events.h base/platform.h machine/memory.h
  put "$tree" host/headless/platform.cpp base/platform.h host/events.h
}

# expect TREE pass|fail [TEXT]: the check's verdict on the tree, and a text it prints.
expect() {
  local tree=$1 verdict=$2 text=${3:-} output status
  output=$("$check" "$root/$tree" 2>&1)
  status=$?
  if { [ "$verdict" = pass ] && [ $status -ne 0 ]; } || { [ "$verdict" = fail ] && [ $status -ne 1 ]; }; then
    echo "FAIL $tree: expected $verdict, exit $status: $output"
    failures=$((failures + 1))
  elif [ -n "$text" ] && ! grep -qF -- "$text" <<< "$output"; then
    echo "FAIL $tree: no \"$text\" in: $output"
    failures=$((failures + 1))
  else
    echo "ok   $tree"
  fi
}

clean_tree clean
expect clean pass "no upward include, no loop"

clean_tree upward
put upward base/reports.cpp base/reports.h machine/memory.h
expect upward fail 'src/base/reports.cpp: includes "machine/memory.h", a floor above its own'

clean_tree into_platform
put into_platform host/events.cpp host/events.h host/headless/platform.h
put into_platform host/headless/platform.h
expect into_platform fail 'src/host/events.cpp: includes "host/headless/platform.h", a floor above its own'

clean_tree unknown_folder
put unknown_folder extra/thing.cpp base/reports.h
expect unknown_folder fail "in extra/, which is no floor"

clean_tree missing_header
put missing_header machine/memory.cpp machine/memory.h machine/nothing.h
expect missing_header fail 'includes "machine/nothing.h", which is no file of a floor'

# The bus and a register that call each other, as the bus and the PIA once did.
clean_tree loop
put loop machine/pia.cpp machine/pia.h machine/memory.h
expect loop fail "call each other in a loop"

# The same loop through a header that has no .cpp of its own.
clean_tree loop_through_inline
put loop_through_inline machine/inline.h machine/memory.h
put loop_through_inline machine/pia.cpp machine/pia.h machine/inline.h
expect loop_through_inline fail "call each other in a loop"

if [ "$failures" -ne 0 ]; then
  echo "$failures failed"
  exit 1
fi
