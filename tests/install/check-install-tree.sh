#!/usr/bin/env bash
# Installs a build into a scratch prefix, as a packager would, and tries each part of the tree:
# the programs start, the manual pages render without a warning, the samples and the service
# unit are in place (and the unit passes systemd-analyze where that tool exists).
# Usage: check-install-tree.sh BUILD_DIR VERSION
set -uo pipefail
build=$1
version=$2
prefix=$(mktemp -d "${TMPDIR:-/tmp}/vtl-install-XXXXXX")
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

if ! cmake --install "$build" --prefix "$prefix" >"$prefix/install.log" 2>&1; then
  cat "$prefix/install.log"
  fail "cmake --install"
  exit 1
fi

programs=(ventrolo ventrolo-log ventrolo-report ventrolo-station-sim ventrolo-tnc-sim)
for program in "${programs[@]}"; do
  exe="$prefix/bin/$program"
  [ -x "$exe" ] || { fail "$program is not installed in bin/"; continue; }
  out=$("$exe" --version 2>&1) || fail "$program --version ended with status $?"
  [[ "$out" == *"$version"* ]] || fail "$program --version says \"$out\", not $version"
  [ -f "$prefix/share/man/man1/$program.1" ] || fail "no manual page for $program"
done

pages=("${programs[@]/%/.1}" ventrolo-files.5)
for page in "${pages[@]}"; do
  file="$prefix/share/man/man${page##*.}/$page"
  [ -f "$file" ] || { fail "$page is not installed"; continue; }
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$file" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page renders with warnings:"$'\n'"$warnings"
  text=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -E UTF-8 -l "$file" 2>/dev/null)
  [[ "$text" == *"${page%.*} "* ]] || fail "$page does not render its name"
done

for sample in INIT.TNC HELP.VTL FKEYS.VTL LOC.VTL DIGI.VTL; do
  [ -s "$prefix/share/ventrolo/examples/$sample" ] || fail "no sample $sample"
done
[ -s "$prefix/share/ventrolo/default-traffic.txt" ] || fail "no traffic script for the demo"

unit="$prefix/lib/systemd/system/ventrolo@.service"
if [ ! -f "$unit" ]; then
  fail "no systemd unit"
else
  grep -q "^ExecStart=.* $prefix/bin/ventrolo --dir " "$unit" ||
    fail "the unit does not start $prefix/bin/ventrolo"
  grep -q "^KillMode=mixed" "$unit" || fail "the unit would stop tmux instead of the program"
  if command -v systemd-analyze >/dev/null 2>&1; then
    # A template is checked as one of its instances, here that of the user running the test;
    # its manual pages are checked above, not in the system's manual path.
    instance="$prefix/ventrolo@$(id -un).service"
    cp "$unit" "$instance"
    out=$(SYSTEMD_LOG_LEVEL=warning systemd-analyze verify --man=no "$instance" 2>&1) ||
      fail "systemd-analyze verify:"$'\n'"$out"
    [ -z "$out" ] || fail "systemd-analyze verify warns:"$'\n'"$out"
  else
    echo "systemd-analyze not found: the unit's syntax is not checked"
  fi
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) of the install tree failed"
  exit 1
fi
echo "install tree in order: ${#programs[@]} programs, ${#pages[@]} manual pages, samples, unit"
