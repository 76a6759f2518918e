#!/bin/sh
# Runs the harness's commands in a fresh data folder: usage: tool_test.sh TOOL WORKDIR SOURCEDIR
set -eu
tool=$1
work=$2
source=$3
rm -rf "$work"
mkdir -p "$work/data"
export MELODECK_DATA_DIR="$work/data"
fail() { echo "FAIL: $*" >&2; exit 1; }
# refused MESSAGE COMMAND...: the command exits with 1 and prints MESSAGE.
refused() {
  message=$1
  shift
  set +e
  "$@" 2> "$work/refused.txt"
  code=$?
  set -e
  [ $code -eq 1 ] || fail "$* exited with $code"
  grep -qF "$message" "$work/refused.txt" || fail "$*: $(cat "$work/refused.txt")"
}

# Defaults match the golden settings file byte for byte.
"$tool" settings defaults > "$work/settings-path.txt"
cmp "$work/data/Users/Default/settings.json" "$source/tests/framework/settings/data/default_settings.json" ||
  fail "default settings differ from the golden file"

folder=$("$tool" project new "Song")
[ "$folder" = "Song" ] || fail "project new printed '$folder'"
second=$("$tool" project new "Song")
[ "$second" = "Song (2)" ] || fail "second project new printed '$second'"
slashed=$("$tool" project new "A/B")
[ "$slashed" = "A_B" ] || fail "project new printed '$slashed'"

"$tool" project list > "$work/list.json"
[ "$(grep -c '"Title": "Song"' "$work/list.json")" = 2 ] || fail "project list: $(cat "$work/list.json")"
grep -q '"Title": "A/B"' "$work/list.json" || fail "project list lacks A/B"
grep -q '"ScoreFilePath": ".*/Projects/Song (2)/score.ottavel"' "$work/list.json" || fail "project list paths"

# A title with a byte that is no UTF-8 (an old disk's file name) makes a whole project, and a folder
# with such a name beside the others leaves the list whole.
latin=$("$tool" project new "$(printf 'Caf\351')")
[ "$latin" = "$(printf 'Caf\357\277\275')" ] || fail "project new printed '$latin'"
cp -r "$work/data/Projects/Song" "$work/data/Projects/$(printf 'Old\351')"
"$tool" project list > "$work/list.json" || fail "project list with a malformed folder name"
[ "$(grep -c '"Title"' "$work/list.json")" = 5 ] || fail "project list: $(cat "$work/list.json")"

score="$work/data/Projects/Song/score.ottavel"
"$tool" score dump "$score" > "$work/dump.json"
grep -q '"Title": "Song"' "$work/dump.json" || fail "dump title"
grep -q '"Instrument": "AcousticGrandPiano"' "$work/dump.json" || fail "dump instrument"
grep -q '"ClefType": "Bass"' "$work/dump.json" || fail "dump clef"
[ "$(grep -c '"NBeats": 4' "$work/dump.json")" = 8 ] || fail "dump measures"
grep -q '"Type": "Whole"' "$work/dump.json" || fail "dump notes"

"$tool" score resave "$score" "$work/resaved.ottavel"
cmp "$score" "$work/resaved.ottavel" || fail "resave is not byte-identical"
"$tool" score dump "$work/resaved.ottavel" | cmp - "$work/dump.json" || fail "dump of the resaved file differs"

# MusicXML import: a small score becomes a score file; a refused one writes nothing and exits 1.
cat > "$work/Little Song.musicxml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<score-partwise><part-list><score-part id="P1"><part-name>Flute</part-name>
<midi-instrument id="I1"><midi-program>74</midi-program></midi-instrument></score-part></part-list>
<part id="P1"><measure><attributes><divisions>1</divisions><time><beats>3</beats><beat-type>4</beat-type></time>
<clef><sign>G</sign><line>2</line></clef></attributes>
<note><pitch><step>A</step><octave>4</octave></pitch><duration>3</duration><type>half</type><dot/></note>
</measure></part></score-partwise>
XML
"$tool" import "$work/Little Song.musicxml" "$work/imported.ottavel"
"$tool" score dump "$work/imported.ottavel" > "$work/imported.json"
grep -q '"Title": "Little Song"' "$work/imported.json" || fail "import title"
grep -q '"Instrument": "Flute"' "$work/imported.json" || fail "import instrument"
grep -q '"NBeats": 3' "$work/imported.json" || fail "import time signature"
sed 's/<line>2<\/line>//' "$work/Little Song.musicxml" > "$work/broken.xml"
refused "A clef in measure 1 of part P1 has no staff line. The import failed." \
  "$tool" import "$work/broken.xml" "$work/broken.ottavel"
[ ! -e "$work/broken.ottavel" ] || fail "a refused import wrote a file"
# MIDI import: a conductor track and a guitar's quarter note; the file cut inside its second track
# is refused with the unknown-error text and leaves the score file that was there.
printf 'MThd\000\000\000\006\000\001\000\002\001\340' > "$work/Tune.mid"
printf 'MTrk\000\000\000\013\000\377\121\003\007\241\040\000\377\057\000' >> "$work/Tune.mid"
printf 'MTrk\000\000\000\020\000\300\030\000\220\074\120\203\140\200\074\000\000\377\057\000' >> "$work/Tune.mid"
"$tool" import "$work/Tune.mid" "$work/tune.ottavel"
"$tool" score dump "$work/tune.ottavel" > "$work/tune.json"
grep -q '"Title": "Imported MIDI score"' "$work/tune.json" || fail "MIDI import title"
grep -q '"Instrument": "AcousticGuitarNylon"' "$work/tune.json" || fail "MIDI import instrument"
grep -q '"Bpm": 120.0' "$work/tune.json" || fail "MIDI import tempo"
head -c 40 "$work/Tune.mid" > "$work/cut.mid"
cp "$work/tune.ottavel" "$work/kept.ottavel"
refused "An unexpected error occurred. The import failed." "$tool" import "$work/cut.mid" "$work/kept.ottavel"
# Behind the unknown error, the cause is printed too.
printf 'MThx\000\000\000\006\000\001\000\001\001\340' > "$work/header.mid"
refused "An unexpected error occurred. The import failed." "$tool" import "$work/header.mid" "$work/header.ottavel"
grep -qF "cause: " "$work/refused.txt" && grep -qF "MThd" "$work/refused.txt" || fail "no cause: $(cat "$work/refused.txt")"
cmp "$work/tune.ottavel" "$work/kept.ottavel" || fail "a refused MIDI import changed the file that was there"
# Offline playback: the length of the WAV follows the range, the passes and the speed.
seconds() { echo $(( ($(wc -c < "$1") - 44) / 192000 )); }  # whole seconds of 48 kHz 16-bit stereo
two="$source/tests/player/data/two-parts.ottavel"
"$tool" play "$two" "$work/two.wav" > /dev/null
[ "$(seconds "$work/two.wav")" = 20 ] || fail "play: $(seconds "$work/two.wav") s instead of 20"
"$tool" play "$two" "$work/loop.wav" --from 2 --to 3 --loop 2 --speed 2 --metronome > /dev/null
[ "$(seconds "$work/loop.wav")" = 5 ] || fail "play range: $(seconds "$work/loop.wav") s instead of 5"
"$tool" play "$two" "$work/sung.wav" --solfege --count-off > /dev/null
[ "$(seconds "$work/sung.wav")" = 22 ] || fail "play sung: $(seconds "$work/sung.wav") s instead of 22"
set +e
"$tool" play "$two" "$work/bad.wav" --to 9 > /dev/null 2>&1
[ $? -eq 2 ] || fail "a range past the score's end did not exit with 2"
set -e

# Drawing a score: a PNG as wide as the sheet asked for and its margins; refused widths exit with 2.
picture_width() { sed -n 's/^.* \([0-9]*\)x[0-9]*$/\1/p' "$1"; }
"$tool" render "$two" "$work/two.png" > "$work/render.txt"
[ "$(picture_width "$work/render.txt")" = 2160 ] || fail "render: $(cat "$work/render.txt")"
head -c 8 "$work/two.png" | od -An -tx1 | grep -q '89 50 4e 47' || fail "render wrote no PNG"
"$tool" render "$two" "$work/narrow.png" --width 900 --skin Small --rhythmic > "$work/render.txt"
[ "$(picture_width "$work/render.txt")" = 1060 ] || fail "render --width 900: $(cat "$work/render.txt")"
set +e
"$tool" render "$two" "$work/bad.png" --width 50 > /dev/null 2>&1
[ $? -eq 2 ] || fail "a sheet width of 50 did not exit with 2"
set -e
[ ! -e "$work/bad.png" ] || fail "a refused render wrote a picture"
# A sheet taller than a picture may be keeps its scale: pictures of whole lines, OUT-1.png, OUT-2.png, ...
{
  printf '<?xml version="1.0" encoding="UTF-8"?>\n<score-partwise version="3.0"><part-list><score-part id="P1"><part-name>Piano</part-name></score-part></part-list><part id="P1">'
  m=1
  while [ $m -le 200 ]; do
    printf '<measure number="%s">' $m
    [ $m = 1 ] && printf '<attributes><divisions>1</divisions><time><beats>4</beats><beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>'
    for step in C E G B; do printf '<note><pitch><step>%s</step><octave>4</octave></pitch><duration>1</duration><type>quarter</type></note>' $step; done
    printf '</measure>'
    m=$((m + 1))
  done
  printf '</part></score-partwise>\n'
} > "$work/Long.musicxml"
"$tool" import "$work/Long.musicxml" "$work/long.ottavel"
"$tool" render "$work/long.ottavel" "$work/long.png" > "$work/render.txt"
[ ! -e "$work/long.png" ] || fail "a tall sheet was written as one picture"
[ "$(wc -l < "$work/render.txt")" -ge 2 ] || fail "render of a tall sheet: $(cat "$work/render.txt")"
n=1
while read -r name size; do
  [ "$name" = "$work/long-$n.png" ] || fail "render of a tall sheet wrote $name as picture $n"
  [ -s "$name" ] || fail "render of a tall sheet did not write $name"
  [ "${size%x*}" = 2160 ] || fail "picture $n of a tall sheet is $size, not at the sheet's scale"
  [ "${size#*x}" -le 12000 ] || fail "picture $n of a tall sheet is $size"
  n=$((n + 1))
done < "$work/render.txt"

# MusicXML export by the extension as written; the exports import again.
for ext in xml musicxml mxl; do
  "$tool" export "$work/imported.ottavel" "$work/exported.$ext"
  "$tool" import "$work/exported.$ext" "$work/reimported-$ext.ottavel"
  "$tool" score dump "$work/reimported-$ext.ottavel" | grep -q '"NBeats": 3' || fail "export as .$ext"
done
head -c 2 "$work/exported.mxl" | grep -q PK || fail "the .mxl export is no zip archive"
# MIDI export: a format-1 file at 960 ticks per quarter that imports again.
for ext in mid midi; do
  "$tool" export "$work/imported.ottavel" "$work/exported.$ext"
  "$tool" import "$work/exported.$ext" "$work/reimported-$ext.ottavel"
  "$tool" score dump "$work/reimported-$ext.ottavel" | grep -q '"Instrument": "Flute"' || fail "export as .$ext"
done
[ "$(head -c 14 "$work/exported.mid" | od -An -tx1 | tr -d ' \n')" = 4d546864000000060001000203c0 ] ||
  fail "MIDI header: $(head -c 14 "$work/exported.mid" | od -An -tx1)"
for name in exported.txt exported.XML; do
  refused "This file type is not supported. The export failed." "$tool" export "$work/imported.ottavel" "$work/$name"
  [ ! -e "$work/$name" ] || fail "a refused export wrote $name"
done

# PDF export: A4 pages that qpdf finds sound and poppler renders, plain and with note faces, of a
# short score, a long imported one and one of fourteen staves (widened, one line a page).
if command -v qpdf > /dev/null && command -v pdfinfo > /dev/null && command -v pdftoppm > /dev/null; then
  {
    printf '<?xml version="1.0" encoding="UTF-8"?>\n<score-partwise version="3.0"><part-list>'
    for p in 1 2 3 4 5 6 7 8 9 10 11 12 13 14; do printf '<score-part id="P%s"><part-name>Voice %s</part-name></score-part>' $p $p; done
    printf '</part-list>'
    for p in 1 2 3 4 5 6 7 8 9 10 11 12 13 14; do
      printf '<part id="P%s">' $p
      for m in 1 2 3 4 5 6 7 8 9 10 11 12; do
        printf '<measure number="%s">' $m
        [ $m = 1 ] && printf '<attributes><divisions>1</divisions><time><beats>4</beats><beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>'
        for step in C E G B; do printf '<note><pitch><step>%s</step><octave>4</octave></pitch><duration>1</duration><type>quarter</type></note>' $step; done
        printf '</measure>'
      done
      printf '</part>'
    done
    printf '</score-partwise>\n'
  } > "$work/Fourteen.musicxml"
  "$tool" import "$work/Fourteen.musicxml" "$work/fourteen.ottavel"
  testdata="${MELODECK_TESTDATA_DIR:-}"
  for candidate in "$source/../shared/testdata" "$source/../../shared/testdata"; do
    [ -z "$testdata" ] && [ -d "$candidate" ] && testdata=$candidate
  done
  pdfs="two-parts:$two:1 fourteen:$work/fourteen.ottavel:3"
  rag="$testdata/music21-corpus-sample/music21/corpus/joplin/maple_leaf_rag.mxl"
  if [ -f "$rag" ]; then
    "$tool" import "$rag" "$work/rag.ottavel"
    pdfs="$pdfs rag:$work/rag.ottavel:9"
  fi
  for entry in $pdfs; do
    name=${entry%%:*}; rest=${entry#*:}; file=${rest%:*}; pages=${rest##*:}
    for faces in "" --faces; do
      pdf="$work/$name$faces.pdf"
      "$tool" export "$file" "$pdf" $faces > /dev/null
      qpdf --check "$pdf" > "$work/qpdf.txt" 2>&1 || fail "qpdf --check $pdf: $(cat "$work/qpdf.txt")"
      if grep -qi "warning\|error:" "$work/qpdf.txt"; then fail "qpdf --check $pdf: $(cat "$work/qpdf.txt")"; fi
      pdfinfo "$pdf" | tr -s ' ' > "$work/pdfinfo.txt"
      for line in "PDF version: 1.3" "Page size: 595 x 841 pts (A4)" "Pages: $pages"; do
        grep -qF "$line" "$work/pdfinfo.txt" || fail "pdfinfo $pdf lacks '$line': $(cat "$work/pdfinfo.txt")"
      done
      rm -f "$work"/page-*.png
      pdftoppm -r 40 -png "$pdf" "$work/page"
      [ "$(ls "$work"/page-*.png | wc -l)" = "$pages" ] || fail "pdftoppm rendered $(ls "$work"/page-*.png | wc -l) of $pages pages of $pdf"
    done
  done
  # Below a file, no folder can be made.
  refused "The file could not be written. The export failed." "$tool" export "$two" "$work/two-parts.pdf/x.pdf"
fi

# Recorded input: one empty frame prints; a file cut inside its frame is refused.
{ printf '\001\000\000\000'; head -c 113 /dev/zero; } > "$work/one.frames"
"$tool" input print "$work/one.frames" > "$work/frames.txt"
grep -q '^1 frames$' "$work/frames.txt" || fail "input print: $(cat "$work/frames.txt")"
grep -q '^mousePosition: (0.00, 0.00, 0.00)$' "$work/frames.txt" || fail "input print mouse"
head -c 60 "$work/one.frames" > "$work/cut.frames"
refused "Truncated recorded input" "$tool" input print "$work/cut.frames"

# A short seeded monkey run on the test score keeps its frames; a bad generator is a usage error.
"$tool" editor monkey "$source/assets/Scores/Test/3Instrumentos.musicxml" --generator sheet --seed 4 --frames 90 \
  --save-frames "$work/monkey.frames" > "$work/monkey.txt" || fail "editor monkey: $(cat "$work/monkey.txt")"
grep -q '^passed$' "$work/monkey.txt" || fail "editor monkey: $(cat "$work/monkey.txt")"
grep -q '^seed: 4$' "$work/monkey.frames.txt" || fail "editor monkey seed note"
"$tool" input print "$work/monkey.frames" | grep -q '^229 frames$' || fail "editor monkey frames"
set +e
"$tool" editor monkey "$score" --generator nobody --seed 1 --frames 5 > /dev/null 2>&1
[ $? -eq 2 ] || fail "a bad generator did not exit with 2"
set -e

# The editor, headless: the test score opened, one recorded frame replayed, saved and pictured.
"$tool" editor run "$source/assets/Scores/Test/3Instrumentos.musicxml" --input "$work/one.frames" --window 720x1280 \
  --save "$work/edited.ottavel" --screenshot "$work/editor.png" > "$work/editor.txt"
grep -q '^1 frames replayed, 0 errors logged$' "$work/editor.txt" || fail "editor run: $(cat "$work/editor.txt")"
"$tool" score dump "$work/edited.ottavel" | grep -q '"Title": "Três Instrumentos"' || fail "editor run saved no score"
[ -s "$work/editor.png" ] || fail "editor run made no picture"
refused "Truncated recorded input" "$tool" editor run "$work/edited.ottavel" --input "$work/cut.frames"
# A replay that logs an error fails: the help opened from the side menu, with its sheet missing
# from a copy of the assets.
cp -rs "$source/assets" "$work/assets"
rm "$work/assets/Localization/Help Localization.csv"
python3 "$source/tools/write-input-frames.py" "$work/help.frames" 120 10:click:36,36 50:click:72,445
set +e
MELODECK_ASSETS_DIR="$work/assets" "$tool" editor run "$source/assets/Scores/Test/3Instrumentos.musicxml" \
  --input "$work/help.frames" > "$work/help.txt" 2> /dev/null
code=$?
set -e
[ $code -eq 1 ] || fail "a replay that logged an error exited with $code: $(cat "$work/help.txt")"
grep -q "^failed: Error: The help sheet 'Localization/Help Localization' is missing$" "$work/help.txt" ||
  fail "editor run: $(cat "$work/help.txt")"

# Failures: a damaged file and a bad command line.
head -c 30 "$score" > "$work/cut.ottavel"
if "$tool" score dump "$work/cut.ottavel" > /dev/null 2>&1; then fail "a cut file was dumped"; fi
set +e
"$tool" score nothing > /dev/null 2>&1
[ $? -eq 2 ] || fail "a bad command did not exit with 2"
echo "melodeck-tool commands passed"
