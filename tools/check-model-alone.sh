#!/bin/sh
# The score model and the file formats stand alone: their test executables load no SDL, synthesizer
# or font library, and their sources include nothing of the engine's scene or media code or the
# framework. Usage: check-model-alone.sh SOURCEDIR TEST-EXECUTABLE...
set -eu
root=$1
shift
status=0
for exe in "$@"; do
  if ldd "$exe" | grep -iE 'libSDL|fluidsynth|fontconfig'; then
    echo "FAIL: $(basename "$exe") loads the libraries above" >&2
    status=1
  fi
done
# The localised names, display settings and project store sit above the framework.
sources=$(find "$root/src/score" "$root/src/io/common" "$root/src/io/musicxml" "$root/src/io/midi" "$root/src/io/pdf" \
  \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null |
  grep -vE '/score/(settings|projects)/|/score/ScoreValueLocalizedNames\.cpp$|LocalizedExtensions\.h$' || true)
allowed='engine/(log|json|math|io|state)/|engine/text/Utf8\.h'
if [ -n "$sources" ]; then
  found=$(grep -nE '#include "(engine|framework)/' $sources | grep -vE "#include \"($allowed)" || true)
  if [ -n "$found" ]; then
    echo "$found" >&2
    echo "FAIL: the model or a format includes the engine's scene or media code or the framework" >&2
    status=1
  fi
  # The JSON library is heavy to compile: it stays out of the headers the model and the formats share.
  headers=$(echo "$sources" | grep '\.h$' || true)
  json=$( [ -n "$headers" ] && grep -nE '#include (<nlohmann/|"engine/json/)' $headers || true)
  if [ -n "$json" ]; then
    echo "$json" >&2
    echo "FAIL: a header of the model or a format includes the JSON library" >&2
    status=1
  fi
fi
exit $status
