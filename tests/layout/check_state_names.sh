#!/usr/bin/env bash
# Every game-state value the game reads or writes is named once, in a list:
# the progress keys in game/shell/ProgressKeys.def, the other state names in
# game/shell/StateNames.h beside it (each with why it is not a key). A name
# mistyped in a string compiles, and reads "" for ever.
# - game/'s code names a value by its constant (ProgressKey::Name,
#   StateName::Name): no string in its code (comments aside) spells a listed
#   name, and none is handed to a read or a write of the state;
# - every name the scripts read or write by a quoted name (GetGameState,
#   GetState, SetState, _SetState) is listed.
#
# check_state_names.sh [ROOT]        checks the tree at ROOT (default: this checkout)
# check_state_names.sh --self-test   shows each rule failing on a planted offence
set -uo pipefail
. "$(dirname "$0")/planted_tree.sh"

listed_names() {
  sed -nE 's/^PROGRESS_(INT|TEXT)\(([A-Za-z0-9_]+).*/\2/p' game/shell/ProgressKeys.def
  sed -nE 's/^inline constexpr char [A-Za-z0-9_]+\[\] = "([^"]+)";.*/\1/p' game/shell/StateNames.h
}

# The lines of game/'s sources that hold a string once their comments are
# cut, as FILE:LINE:CODE; the list of state names itself left out.
game_code() {
  find game \( -name '*.cpp' -o -name '*.h' \) ! -path game/shell/StateNames.h -print0 | sort -z |
    xargs -0 -r awk '
      {
        out = ""; quoted = 0
        for (i = 1; i <= length($0); ++i) {
          c = substr($0, i, 1)
          if (quoted) {
            out = out c
            if (c == "\\") out = out substr($0, ++i, 1)
            else if (c == "\"") quoted = 0
            continue
          }
          if (substr($0, i, 2) == "//" || substr($0, i, 2) == "/*") break
          if (c == "\"") quoted = 1
          out = out c
        }
        if (out ~ /"/ && $0 !~ /^[[:space:]]*\*/) print FILENAME ":" FNR ":" out
      }'
}

check_tree() { # root
  cd "$1" || return 2
  local status=0 names
  names=$(listed_names | tr '\n' ' ')
  report "game/ spells a listed state name in a string (name it ProgressKey::NAME or StateName::NAME)" \
    "$(game_code | awk -v names="$names" '
        BEGIN { n = split(names, list, " "); for (i = 1; i <= n; ++i) listed[list[i]] = 1 }
        {
          code = $0; sub(/^[^:]*:[0-9]+:/, "", code)
          while (match(code, /"[^"]*"/)) {
            if (substr(code, RSTART + 1, RLENGTH - 2) in listed) { print; next }
            code = substr(code, RSTART + RLENGTH)
          }
        }')" || status=1
  report "game/ hands a string to a read or a write of the game state (list the name and use its constant)" \
    "$(game_code | grep -E '\b(ReadKey|ReadFlag|IsKeySet|ReadNumber|WriteKey|GetState|SetState|SetStateInt)\([[:space:]]*"')" ||
    status=1
  report "a script reads or writes a game-state name that is in neither list" \
    "$(grep -rnoE --include='*.lua' "\b(GetGameState|GetState|SetState|_SetState)\([[:space:]]*[\"'][^\"']*[\"']" assets 2>/dev/null |
         awk -v names="$names" '
           BEGIN { n = split(names, list, " "); for (i = 1; i <= n; ++i) listed[list[i]] = 1 }
           { name = $0; sub(/^[^(]*\([[:space:]]*./, "", name); sub(/.$/, "", name); if (!(name in listed)) print }')" ||
    status=1
  return $status
}

# A tiny tree that keeps every rule, then one planted offence at a time: the
# check must pass on the tree and fail, naming the rule, on each offence.
self_test() {
  new_tree || return 2
  plant game/shell/ProgressKeys.def '// "ChapterID" and "MuseumFinished" in a comment.
PROGRESS_INT(ChapterID, 0)
PROGRESS_TEXT(MuseumFinished)'
  plant game/shell/StateNames.h '// The sound switch.
inline constexpr char Mute[] = "mute";'
  plant game/scenes/Hall.cpp '// Reads "ChapterID" and writes "MuseumFinished".
/* "mute" too */
int Step() { WriteKey(ProgressKey::MuseumFinished, 1); return ReadNumber(ProgressKey::ChapterID); }
void Say() { ShowLabelDialog("ChapterIDs"); Log("MuseumFinished\"s"); }  // "ChapterID"'
  plant game/shell/Sound.cpp 'void Mute(TGameState* state) { state->SetStateInt(StateName::Mute, 1); }
lua_State* L = script->GetState();'
  plant assets/scripts/map.lua 'local chapter = GetGameState( "ChapterID" )
SetState('"'mute'"', "1")'
  local cases=(
    'game/scenes/Hall.cpp|    WriteKey("MuseumFinished", 1);|spells a listed state name'
    'game/maps/Map.cpp|constexpr const char* kDoneKey = "ChapterID";|spells a listed state name'
    'game/shell/Menu.h|    const char* name = "mute";|spells a listed state name'
    'game/scenes/Hall.cpp|    if (ReadFlag("MuseumFinishd")) return;|hands a string to a read or a write'
    'game/shell/Sound.cpp|    state->SetState( "volume", "1");|hands a string to a read or a write'
    'game/overlay/Menu.cpp|    return state->GetState("Chapter").ToInt();|hands a string to a read or a write'
    'assets/scripts/map.lua|local seen = GetGameState( "ChapterId" ) == "1"|in neither list'
    'assets/scripts/menu.lua|_SetState('"'volume'"', "0")|in neither list'
  )
  try_planted_offences "${cases[@]}"
}

if [ "${1:-}" = --self-test ]; then
  self_test
else
  check_tree "${1:-$(cd "$(dirname "$0")/../.." && pwd)}"
fi
