#!/bin/sh
# The app itself from empty folders, driven by a replay: the terms agreed by three clicks, the
# intro skipped by Space, the projects screen with its two ready-made projects. Then a second
# run over the same folders, which asks nothing and adds nothing, and a third that opens a score
# and leaves it as it was, which writes none of its files.
# usage: first_run_cli.sh MELODECK WRITE_INPUT_FRAMES WORK_DIR
set -eu
app=$1
frames=$2
work=$3
rm -rf "$work"
mkdir -p "$work/data" "$work/cache"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy MELODECK_CACHE_DIR="$work/cache"
fail() { echo "FAIL: $*" >&2; exit 1; }

# The agree button of the terms' three pages, then Space in the intro.
python3 "$frames" "$work/first.frames" 400 60:click:848,618 100:click:848,618 140:click:848,618 260:key:32
"$app" --data-dir "$work/data" --fixed-dt 0.0166667 --replay "$work/first.frames" --frames 400 \
  --screenshot "$work/first.png" > "$work/first.log" 2>&1 || fail "first run: $(cat "$work/first.log")"

[ "$(cat "$work/cache/chinese_privacy_consent_gate")" = "1" ] || fail "the consent marker"
[ "$(python3 -m json.tool "$work/data/Internal/last_version.json")" = '{
    "Value": 13113
}' ] || fail "the version file"
[ "$(cat "$work/data/Internal/last_version.json")" = '{
  "Value": 13113
}' ] || fail "the version file is not indented"
python3 - "$work/data/Projects" <<'EOF' || fail "the ready-made projects"
import json, os, sys
root = sys.argv[1]
metas = list(json.load(open(os.path.join(root, name, "score.meta"), encoding="utf-8")) for name in os.listdir(root))
assert len(metas) == 2, metas
titles = sorted(m["Title"] for m in metas)
assert "Ode to Joy" in titles and "default-score-name" not in titles, titles
assert all(m["Author"] == "Brevanta" and m["HexColor"] == "#52b747" for m in metas), metas
EOF
grep -q '"hasCreatedDefaultScore"' "$work/data/Users/Default/settings.json" || fail "the settings"
[ -s "$work/first.png" ] || fail "the first run's picture"

# Second run: nothing to agree to, so the start-up goes on to the intro by itself; Space
# reaches the projects screen, which is as it was.
cp "$work/data/Users/Default/settings.json" "$work/settings-before.json"
python3 "$frames" "$work/second.frames" 200 100:key:32
"$app" --data-dir "$work/data" --fixed-dt 0.0166667 --replay "$work/second.frames" --frames 200 \
  --screenshot "$work/second.png" > "$work/second.log" 2>&1 || fail "second run: $(cat "$work/second.log")"
grep -q "Melodeck .* started" "$work/second.log" || fail "the second run waited at the start-up"
[ "$(ls "$work/data/Projects" | wc -l)" -eq 2 ] || fail "the second run added projects"
cmp -s "$work/settings-before.json" "$work/data/Users/Default/settings.json" || fail "the second run changed the settings"

# Third run, a session a user might record: the projects screen's tips away, the first tile
# (Larkspin) opened, the editor's tips away, Ctrl and the wheel zoom in, the wheel scrolls, a
# click selects a note; then the side menu's way back to the projects, confirmed, and their tips
# away again. The score's
# files, dated a day back, keep their bytes and their dates.
listing() {
  ( cd "$work/data/Projects" && find . -type f | sort | while read -r f; do
      echo "$(stat -c '%y %s' "$f") $(cksum < "$f") $f"; done )
}
find "$work/data/Projects" -type f -exec touch -d "1 day ago" {} +
listing > "$work/projects-before.txt"
session="100:key:32 170:click:848,600 220:click:320,250 420:click:848,600 460:key:306,20 470:scroll:640,400,1
  520:scroll:640,400,-1 560:click:556,412 600:click:36,36 640:click:88,494 700:click:848,437 880:click:848,600"
blue() {
  colour=$(python3 "$(dirname "$0")/png_pixel.py" "$1" "$2" "$3")
  echo "$colour" | awk -F, '{ exit !($3 > 150 && $1 < 120) }' || fail "$1 at $2,$3 is $colour, not blue"
}
# Cut before the way back, the run shows the editor: its play button is blue.
python3 "$frames" "$work/third.frames" 590 $session
"$app" --data-dir "$work/data" --fixed-dt 0.0166667 --replay "$work/third.frames" --frames 590 \
  --screenshot "$work/third-editor.png" > "$work/third.log" 2>&1 || fail "third run: $(cat "$work/third.log")"
blue "$work/third-editor.png" 704 768
listing > "$work/projects-editor.txt"
diff "$work/projects-before.txt" "$work/projects-editor.txt" || fail "opening a score wrote its files"
# Whole, it ends on the projects screen: its new-score button is blue.
python3 "$frames" "$work/third.frames" 960 $session
"$app" --data-dir "$work/data" --fixed-dt 0.0166667 --replay "$work/third.frames" --frames 960 \
  --screenshot "$work/third.png" > "$work/third.log" 2>&1 || fail "third run: $(cat "$work/third.log")"
blue "$work/third.png" 290 90
listing > "$work/projects-after.txt"
diff "$work/projects-before.txt" "$work/projects-after.txt" || fail "a session that changed nothing wrote the score's files"
echo "first, second and third run as expected"
