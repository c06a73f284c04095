#!/usr/bin/env bash
# End-to-end test of the real program: e2e.sh PATH/TO/sofnar PATH/TO/sofnar-stage
# The driver is e2e.py beside this script; it reads the pictures from the source tree's assets/.
set -euo pipefail
here="$(dirname "$(realpath "$0")")"
# In a sanitizer build the program's own leaks count; those of the system libraries do not.
LSAN_OPTIONS="suppressions=$here/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export LSAN_OPTIONS
exec python3 "$here/e2e.py" "${1:?usage: e2e.sh SOFNAR SOFNAR_STAGE}" \
  "${2:?usage: e2e.sh SOFNAR SOFNAR_STAGE}" "$here/../../assets"
