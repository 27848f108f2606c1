#!/usr/bin/env bash
# The unattended download's systemd user unit, written as an install writes it but naming this
# build's dalvo-cli, must be one systemd accepts without a word: `systemd-analyze --user verify`
# says nothing and succeeds. A copy naming a program that does not exist must fail the same
# check, so the check is known to bite. Skipped (77) where systemd-analyze is missing.
#   systemd_unit.sh SOURCE_DIR BUILD_DIR WORK_DIR
set -euo pipefail
source_dir=$1 build_dir=$2 work=$3
command -v systemd-analyze >/dev/null || { echo "systemd-analyze is not installed"; exit 77; }

rm -rf "$work"
mkdir -p "$work/runtime" "$work/config/dalvo"
chmod 700 "$work/runtime"
unit=$work/dalvo-download.service
cmake -DBINDIR="$build_dir/src/cli" -DDATADIR="$build_dir/share" -DOUTPUT="$unit" \
      -P "$source_dir/dist/systemd/WriteUnit.cmake"
cp "$source_dir/dist/systemd/download.env" "$work/config/dalvo/"
grep -q "^ExecStart=$build_dir/src/cli/dalvo-cli " "$unit" || { echo "ExecStart does not name the build's dalvo-cli"; exit 1; }

# The unit's Documentation= is looked up with man: the page as an install puts it.
mkdir -p "$work/man/man1"
cp "$source_dir/dist/man/dalvo-cli.1" "$work/man/man1/"
verify() {
  MANPATH=$work/man XDG_RUNTIME_DIR=$work/runtime XDG_CONFIG_HOME=$work/config systemd-analyze --user verify "$1" 2>&1
}
if ! out=$(verify "$unit") || [[ -n $out ]]; then
  echo "systemd-analyze verify $unit:"; echo "$out"; exit 1
fi

broken=$work/broken/dalvo-download.service
mkdir -p "$(dirname "$broken")"
sed "s#^ExecStart=[^ ]*#ExecStart=$work/no-such-dalvo-cli#" "$unit" >"$broken"
if out=$(verify "$broken") && [[ -z $out ]]; then
  echo "the check passed a unit whose program does not exist"; exit 1
fi
echo "the unit passes systemd-analyze verify"
