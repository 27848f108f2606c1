#!/usr/bin/env bash
# The program on a real desktop: a virtual screen (Xvfb, 1280 x 1024) with a window manager that
# frames windows (openbox). Whether first started or started with a place stored on a larger
# screen, the whole framed window (title bar to status bar) lies on the screen, and its title is
# the program's title alone. Skips (77) when the X tools are not installed.
#   desktop_placement.sh DALVO
set -u
dalvo=$1
for tool in Xvfb openbox xdotool xprop xwininfo; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
display=:$((500 + $$ % 400))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 & xvfb=$!
cleanup() { kill "$app" "$wm" "$xvfb" 2>/dev/null; wait 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
app=0 wm=0
for _ in $(seq 50); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
DISPLAY=$display openbox >/dev/null 2>&1 & wm=$!
sleep 1
fail=0

# One start: settings text $2 (UTF-8 lines), checks the framed window and the title.
run() {
  local name=$1 settings=$2 home=$work/$1
  mkdir -p "$home"
  printf '%b' "$settings" | sed 's/$/\r/' >"$home/Dalvo25.ini"
  DISPLAY=$display QT_QPA_PLATFORM=xcb "$dalvo" --home "$home" --port sim:empty >"$work/$name.log" 2>&1 & app=$!
  local win=""
  for _ in $(seq 150); do
    win=$(DISPLAY=$display xdotool search --onlyvisible --name '^Dalvo-2\.5$' 2>/dev/null | head -1)
    [ -n "$win" ] && break
    sleep 0.2
  done
  if [ -z "$win" ]; then echo "FAIL $name: no window titled Dalvo-2.5"; cat "$work/$name.log"; fail=1; kill "$app"; wait "$app"; return; fi
  sleep 2  # the window manager has framed it and the program has fitted it
  local x y w h
  x=$(DISPLAY=$display xwininfo -id "$win" | awk '/Absolute upper-left X/ {print $4}')
  y=$(DISPLAY=$display xwininfo -id "$win" | awk '/Absolute upper-left Y/ {print $4}')
  w=$(DISPLAY=$display xwininfo -id "$win" | awk '/Width:/ {print $2}')
  h=$(DISPLAY=$display xwininfo -id "$win" | awk '/Height:/ {print $2}')
  local extents l r t b
  extents=$(DISPLAY=$display xprop -id "$win" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  read -r l r t b <<<"${extents:-0 0 0 0}"
  local left=$((x - l)) top=$((y - t)) right=$((x + w + r)) bottom=$((y + h + b))
  echo "$name: frame $left,$top - $right,$bottom (frame extents $l $r $t $b)"
  if [ "$left" -lt 0 ] || [ "$top" -lt 0 ] || [ "$right" -gt 1280 ] || [ "$bottom" -gt 1024 ]; then
    echo "FAIL $name: the framed window leaves the 1280 x 1024 screen"; fail=1
  fi
  if [ "$t" -le 0 ]; then echo "FAIL $name: the window manager gave no title bar"; fail=1; fi
  local title
  title=$(DISPLAY=$display xdotool getwindowname "$win")
  [ "$title" = "Dalvo-2.5" ] || { echo "FAIL $name: title '$title'"; fail=1; }
  kill "$app"; wait "$app" 2>/dev/null
}

run first-start '[Config]\nLangId=Eng\n'
run larger-screen '[Config]\nLangId=Eng\n[FormMain]\nLeft=1900\nTop=1100\nWidth=1600\nHeight=1100\n'
run bottom-edge '[Config]\nLangId=Eng\n[FormMain]\nLeft=600\nTop=700\nWidth=600\nHeight=324\n'
exit $fail
