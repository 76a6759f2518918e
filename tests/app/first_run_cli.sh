#!/bin/sh
# The app itself from empty folders, driven by a replay: the terms agreed by three clicks, the
# intro skipped by Space, the projects screen with its two ready-made projects. Then a second
# run over the same folders, which asks nothing and adds nothing.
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
echo "first and second run as expected"
