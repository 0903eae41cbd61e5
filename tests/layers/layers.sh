#!/bin/bash
# The program's layers only point down, kept apart by the build: each layer's library compiles
# against a view of the source tree that holds its own folder and the folders below it.
#  1. For each layer, a file that includes a header of a layer above it must fail to compile
#     with that layer's view, and for the header not being found; a file that includes a header
#     of the layer itself and one below compiles.
#  2. Every #include "folder/..." of every program source names a folder its layer's view holds.
#  3. No circle among the program's units (a source and the header of the same name): each
#     unit points at every other unit it includes, and tsort finds any loop.
# Usage: layers.sh SOURCE_DIR VIEWS_DIR CXX
set -u
source_dir=$1
views=$2
cxx=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# layer | a header of the layer or below | a header of a layer above
cases=(
    "platform|platform/system/Report.h|assets/Catalogue.h"
    "timeline|timeline/Timeline.h|scenes/Scenes.h"
    "draw|draw/Canvas.h|settings/DemoSettings.h"
    "motion|motion/Body.h|world/World.h"
    "assets|assets/Catalogue.h|world/World.h"
    "assets|assets/LoadAhead.h|host/WindowProgram.h"
    "world|world/World.h|scenes/Scenes.h"
    "scenes|scenes/party/PartyScene.h|host/WindowProgram.h"
    "scenes|scenes/Scenes.h|host/FrameStep.h"
    "scenes|world/World.h|launcher/SetupDialog.h"
    "step|host/FrameStep.h|launcher/Options.h"
    "step|scenes/Scenes.h|settings/DemoSettings.h"
)
for row in "${cases[@]}"; do
    IFS='|' read -r layer allowed forbidden <<<"$row"
    view=$views/$layer
    [ -d "$view" ] || { fail "no view for layer $layer at $view"; continue; }
    printf '#include "%s"\nint LayerProbe;\n' "$allowed" >"$work/allowed.cpp"
    if ! "$cxx" -std=c++20 -fsyntax-only -I"$view" "$work/allowed.cpp" 2>"$work/allowed.err"; then
        fail "$layer: $allowed should compile with the layer's view"
        head -5 "$work/allowed.err"
    fi
    printf '#include "%s"\n#include "%s"\nint LayerProbe;\n' "$allowed" "$forbidden" >"$work/upward.cpp"
    if "$cxx" -std=c++20 -fsyntax-only -I"$view" "$work/upward.cpp" 2>"$work/upward.err"; then
        fail "$layer: including $forbidden compiled, but it lies above the layer"
    elif ! grep -q "$forbidden: No such file or directory" "$work/upward.err"; then
        fail "$layer: including $forbidden failed for another reason:"
        head -5 "$work/upward.err"
    else
        echo "ok: $layer cannot include $forbidden"
    fi
done

# The layer of a program source, by its path.
layer_of() {
    case $1 in
        host/FrameStep.*) echo step ;;
        host/*) echo host ;;
        settings/*) echo settings ;;
        *) echo "${1%%/*}" ;;
    esac
}

cd "$source_dir" || exit 2
checked=0
: >"$work/units"
while IFS= read -r file; do
    layer=$(layer_of "$file")
    while IFS= read -r included; do
        folder=${included%%/*}
        checked=$((checked + 1))
        [ "${included%.*}" = "${file%.*}" ] || echo "${file%.*} ${included%.*}" >>"$work/units"
        if [ "$layer" = settings ]; then
            fail "$file includes $included: the settings record includes nothing of the program"
        elif [ ! -e "$views/$layer/$folder" ]; then
            fail "$file (layer $layer) includes $included, which lies above it"
        fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([a-z]*\/[^"]*\)".*/\1/p' "$file")
done < <(git -C "$source_dir" ls-files 'gfx/*.cpp' 'gfx/*.h' 'platform/*.cpp' 'platform/*.h' 'timeline/*' \
             'settings/*' 'draw/*.cpp' 'draw/*.h' 'motion/*.cpp' 'motion/*.h' 'assets/*.cpp' 'assets/*.h' \
             'world/*.cpp' 'world/*.h' 'scenes/*.cpp' 'scenes/*.h' 'host/*.cpp' 'host/*.h' \
             'launcher/*.cpp' 'launcher/*.h' | grep -v CMakeLists)
echo "checked $checked includes of the program's sources"
[ "$checked" -gt 100 ] || fail "only $checked includes found: the scan found too little"
if tsort "$work/units" >/dev/null 2>"$work/loop"; then
    echo "ok: no circle among $(tr ' ' '\n' <"$work/units" | sort -u | wc -l) units"
else
    fail "the units include each other in a circle: $(grep -v 'input contains a loop' "$work/loop" | sed 's/^tsort: //' | tr '\n' ' ')"
fi
exit $((failures > 0))
