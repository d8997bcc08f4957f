#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what a desktop sees of it: the installed
# tree, the desktop entries, the scenario file type, and the installed programs starting
# headless (Ranksmith on a scenario through its desktop entry's command line).
#   install_test.sh BUILD_DIR WRITE_SCENARIO WINDOW_PROBE_LIBRARY
set -euo pipefail
build=$1 write_scenario=$2 probe=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; exit 1; }

# The installed tree.
for program in Ranksmith Statwright StatwrightLite Huebadge tessera-testhost; do
  [ -x "$prefix/bin/$program" ] || fail "bin/$program is not installed"
done
apps=$prefix/share/applications
for entry in ranksmith statwright huebadge; do
  [ -f "$apps/$entry.desktop" ] || fail "no desktop entry $entry.desktop"
done
if ls "$apps" | grep -qi lite; then fail "Statwright Lite has a menu entry"; fi
[ -f "$prefix/share/mime/packages/warcraft2-scenario.xml" ] || fail "no file-type definition"

# The desktop entries.
desktop-file-validate "$apps"/*.desktop || fail "desktop-file-validate"
key() { sed -n "s/^$2=//p" "$apps/$1.desktop"; }
scenario_type=application/x-warcraft2-scenario
[ "$(key ranksmith MimeType)" = "$scenario_type;" ] || fail "Ranksmith's entry names no scenario type"
[ "$(key ranksmith Exec)" = "$prefix/bin/Ranksmith %f" ] || fail "Ranksmith's Exec: $(key ranksmith Exec)"
[ "$(key statwright Exec)" = "$prefix/bin/Statwright" ] || fail "Statwright's Exec: $(key statwright Exec)"
[ "$(key huebadge Exec)" = "$prefix/bin/Huebadge" ] || fail "Huebadge's Exec: $(key huebadge Exec)"
for entry in statwright huebadge; do
  [ -z "$(key $entry MimeType)" ] || fail "$entry's entry names a file type"
done

# The scenario file type, by name and by its first bytes, in the installed database only.
map=$work/maps/Crossing.pud
mkdir -p "$work/maps" "$work/xdg-home"
"$write_scenario" "$map"
cp "$map" "$work/maps/CROSSING"
query() {
  env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID \
    XDG_DATA_HOME="$work/xdg-home" XDG_DATA_DIRS="$1" xdg-mime query "${@:2}"
}
for file in "$map" "$work/maps/CROSSING"; do
  found=$(query "$prefix/share:/usr/share" filetype "$file")
  [ "$found" = "$scenario_type" ] || fail "$file is $found"
done
found=$(query /usr/share filetype "$work/maps/CROSSING")
[ "$found" != "$scenario_type" ] || fail "the type is known without the installed database"
found=$(query "$prefix/share:/usr/share" default "$scenario_type")
[ "$found" = ranksmith.desktop ] || fail "the scenario type opens with '$found'"

# The installed programs, started headless; the probe ends each run once its window shows.
start() { # expected-title command...
  local out=$work/windows.txt
  rm -f "$out"
  local status=0
  env QT_QPA_PLATFORM=offscreen LD_PRELOAD="$probe" WINDOW_PROBE_EXPECT="$1" \
    WINDOW_PROBE_OUT="$out" XDG_CONFIG_HOME="$work/config" HOME="$work" \
    timeout 60 "${@:2}" >"$work/run.log" 2>&1 || status=$?
  if [ "$status" != 0 ]; then
    fail "$2 ended with $status, no window titled '$1'; windows: $(cat "$out" 2>/dev/null); output: $(cat "$work/run.log")"
  fi
}
read -r -a ranksmith <<<"$(key ranksmith Exec)"
start "[$map]" "${ranksmith[@]/\%f/$map}"

game=$work/game
mkdir -p "$game/DATA" "$work/config/registry/HKEY_CURRENT_USER/Software"
touch "$game/war2.exe" "$game/DATA/MAINDAT.WAR"
printf '[General]\nWar2Dir=%s\n' "$game" \
  >"$work/config/registry/HKEY_CURRENT_USER/Software/Statwright.ini"
start "Warcraft II Scenario File Statwright" "$prefix/bin/Statwright"
start "Huebadge" "$prefix/bin/Huebadge"

[ "$failures" = 0 ] || exit 1
echo "installed tree, desktop entries, file type and programs checked"
