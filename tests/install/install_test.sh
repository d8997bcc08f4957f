#!/usr/bin/env bash
# Installs the build into a temporary prefix whose name holds a space and checks what a desktop
# sees of it: the installed tree, the desktop entries, the scenario file type, and the installed
# programs started headless through their entries (Ranksmith on a scenario, opened as a file
# manager opens it). Then removes the installed files by the install manifest, as the README
# says. Entries for a prefix with the characters the entry format reserves are checked too.
#   install_test.sh BUILD_DIR WRITE_SCENARIO WINDOW_PROBE_LIBRARY
set -euo pipefail
build=$1 write_scenario=$2 probe=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
install_into() {
  cmake --install "$build" --prefix "$1" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; exit 1; }
}
key() { sed -n "s/^$3=//p" "$1/share/applications/$2.desktop"; }

# A prefix with the characters that an Exec line must quote or escape.
odd=$work/'odd 100%f "q" $x'
install_into "$odd"
desktop-file-validate "$odd"/share/applications/*.desktop || fail "desktop-file-validate, $odd"
[ "$(key "$odd" ranksmith Exec)" = "\"$work/odd 100%%f \\\\\"q\\\\\" \\\\\$x/bin/Ranksmith\" %f" ] ||
  fail "Ranksmith's Exec in $odd: $(key "$odd" ranksmith Exec)"

prefix="$work/pre fix"
install_into "$prefix"
manifest=$build/install_manifest.txt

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
scenario_type=application/x-warcraft2-scenario
[ "$(key "$prefix" ranksmith MimeType)" = "$scenario_type;" ] || fail "Ranksmith's entry names no scenario type"
[ "$(key "$prefix" ranksmith Exec)" = "\"$prefix/bin/Ranksmith\" %f" ] || fail "Ranksmith's Exec: $(key "$prefix" ranksmith Exec)"
[ "$(key "$prefix" statwright Exec)" = "\"$prefix/bin/Statwright\"" ] || fail "Statwright's Exec: $(key "$prefix" statwright Exec)"
[ "$(key "$prefix" huebadge Exec)" = "\"$prefix/bin/Huebadge\"" ] || fail "Huebadge's Exec: $(key "$prefix" huebadge Exec)"
for entry in ranksmith statwright huebadge; do
  [ "$(key "$prefix" $entry Categories)" = "Game;StrategyGame;" ] ||
    fail "$entry's categories: $(key "$prefix" $entry Categories)"
done
for entry in statwright huebadge; do
  [ -z "$(key "$prefix" $entry MimeType)" ] || fail "$entry's entry names a file type"
done

# The scenario file type in the installed database only: by name and bytes, by the bytes of a
# file without the extension, by the name of a file whose bytes are no scenario's.
map=$work/maps/Crossing.pud
mkdir -p "$work/maps" "$work/xdg-home"
"$write_scenario" "$map"
cp "$map" "$work/maps/CROSSING"
echo "notes, not a scenario" >"$work/maps/notes.pud"
desktop_env() {
  env -u XDG_CURRENT_DESKTOP -u DESKTOP_SESSION -u KDE_FULL_SESSION -u GNOME_DESKTOP_SESSION_ID \
    XDG_DATA_HOME="$work/xdg-home" "$@"
}
query() { desktop_env XDG_DATA_DIRS="$1" xdg-mime query "${@:2}"; }
for file in "$map" "$work/maps/CROSSING" "$work/maps/notes.pud"; do
  found=$(query "$prefix/share:/usr/share" filetype "$file")
  [ "$found" = "$scenario_type" ] || fail "$file is $found"
done
found=$(query /usr/share filetype "$work/maps/CROSSING")
[ "$found" != "$scenario_type" ] || fail "the type is known without the installed database"
# The default application as GLib finds it (xdg-mime's own lookup splits the folders at spaces).
found=$(desktop_env XDG_DATA_DIRS="$prefix/share:/usr/share" LC_ALL=C gio mime "$scenario_type" |
  sed -n 's/^Default application for .*: //p')
[ "$found" = ranksmith.desktop ] || fail "the scenario type opens with '$found'"

# The installed programs, started headless by GLib's launcher from their entries, as a desktop
# starts them; the probe ends each run once its window shows and reports the windows.
start() { # expected-title gio-arguments...
  local out=$work/windows.txt
  rm -f "$out"
  desktop_env XDG_DATA_DIRS="$prefix/share:/usr/share" QT_QPA_PLATFORM=offscreen \
    LD_PRELOAD="$probe" WINDOW_PROBE_EXPECT="$1" WINDOW_PROBE_OUT="$out" \
    XDG_CONFIG_HOME="$work/config" HOME="$work" gio "${@:2}" >"$work/run.log" 2>&1 ||
    { fail "gio ${*:2}: $(cat "$work/run.log")"; return; }
  for _ in $(seq 600); do
    [ -f "$out" ] && break
    sleep 0.1
  done
  grep -qF -- "$1" "$out" 2>/dev/null ||
    fail "gio ${*:2}: no window titled '$1'; windows: $(cat "$out" 2>/dev/null)"
}
start "[$map]" open "$map"

game=$work/game
mkdir -p "$game/DATA" "$work/config/registry/HKEY_CURRENT_USER/Software"
touch "$game/war2.exe" "$game/DATA/MAINDAT.WAR"
printf '[General]\nWar2Dir=%s\n' "$game" \
  >"$work/config/registry/HKEY_CURRENT_USER/Software/Statwright.ini"
start "Warcraft II Scenario File Statwright" launch "$apps/statwright.desktop"
start "Huebadge" launch "$apps/huebadge.desktop"

# Uninstalled by the manifest, the caches refreshed: no installed file stays, and the type is
# gone.
xargs -d '\n' rm -f <"$manifest"
update-mime-database "$prefix/share/mime"
update-desktop-database "$prefix/share/applications"
while read -r file; do
  [ ! -e "$file" ] || fail "$file stays after the uninstall"
done <"$manifest"
found=$(query "$prefix/share:/usr/share" filetype "$work/maps/CROSSING")
[ "$found" != "$scenario_type" ] || fail "the type is known after the uninstall"

[ "$failures" = 0 ] || exit 1
echo "installed tree, desktop entries, file type, programs and uninstall checked"
