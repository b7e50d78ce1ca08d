#!/usr/bin/env bash
# The include rules of the folders:
# - core/ reaches host/ only through its interfaces (never a Linux backend or
#   a fake) and never includes win32/, game/, tests/ or tools/;
# - core's folders include only folders before them in the order
#   base < files < settings < runtime < graphics, sound < script < windows, anim < online
#   (folders of one rank are peers and do not include each other);
# - game's folders likewise in the order
#   scenario < shell < overlay < scenes < menus < dialogs < maps < app,
#   and game/Main.cpp, the program's entry, includes app/ alone of them;
# - the scene kit and the chapters' screens never include the temples'
#   (scenes/temple/ stands on them, not they on it);
# - core/windows/, core/online/ and game/ use the script runtime's C
#   interface only in their glue files, *Functions.cpp; of core's other
#   folders only script/, anim/, files/ and runtime/ use it at all;
# - a quoted include names its path from the project root, never relative
#   to the including file ("../maps/MapsWnd.h", "MapsWnd.h");
# - game/ includes host interfaces only, and win32/ only from game/Main.cpp,
#   which reaches the run function;
# - host/ includes only itself (and <...> headers of the system and the
#   libraries), never core/, game/, win32/, lua/, tests/ or tools/;
# - win32/ never includes game/, tests/ or tools/, and its folders include
#   only folders before them in the order display, sound < platform;
# - host/graphics/'s folders include only folders before them in the order
#   api < pixels < raster, presenters < damage < device;
# - lua/ includes nothing outside itself but the C rand.
#
# check_includes.sh [ROOT]        checks the tree at ROOT (default: this checkout)
# check_includes.sh --self-test   shows each rule failing on a planted include
set -uo pipefail
. "$(dirname "$0")/planted_tree.sh"

sources=(--include='*.h' --include='*.cpp' --include='*.c')

# Every rule in one pass: the include lines of the layers and the lines
# of core/ and game/ that use the script runtime's interface are read once,
# and each rule's offences are printed under its heading, in the order of
# the rules. (Starting a process costs more than reading the tree, and the
# self-test checks its tiny tree once an offence.)
check_tree() { # root
  cd "$1" || return 2
  {
    grep -rnE "${sources[@]}" '#[[:space:]]*include' core game host win32 lua
    echo '--- the script runtime'
    grep -rnE "${sources[@]}" '#include "lua/|\blua[Li]?_[A-Za-z0-9_]+[[:space:]]*\(|\bLUA_(T[A-Z]+|[A-Z]+INDEX)\b' core game
  } | awk '
    function rule(name, heading) { headings[++rules] = heading; number[name] = rules }
    function offence(name) { hits[number[name]] = hits[number[name]] $0 "\n" }
    # The folder order of a layer (ranks bottom-up, peers joined by ":");
    # a file directly in the layer may include only the entry folder, when
    # the layer names one.
    function order(layer, ranks, entry, entryFolder,    n, i, m, j, r, names) {
      orders[layer] = 1; entryOf[layer] = entry; entryFolderOf[layer] = entryFolder
      n = split(ranks, r, " ")
      for (i = 1; i <= n; ++i) { m = split(r[i], names, ":"); for (j = 1; j <= m; ++j) rank[layer, names[j]] = i }
    }
    function outOfOrder(layer,    prefix, parts, from, rest, to) {
      prefix = "#include \"" layer "/"
      if (index(file, layer "/") != 1 || !index($0, prefix)) return 0
      split(substr(file, length(layer) + 2), parts, "/"); from = parts[1]
      rest = substr($0, index($0, prefix) + length(prefix)); to = substr(rest, 1, index(rest, "/") - 1)
      if (from == entryOf[layer]) return to != entryFolderOf[layer]
      return !((layer, from) in rank) || !((layer, to) in rank) || (from != to && rank[layer, to] >= rank[layer, from])
    }
    BEGIN {
      rule("backend", "core/ or game/ includes a host backend or fake")
      rule("coreUp", "core/ includes a layer above it")
      rule("core", "core/ includes a folder that is not before it (or not in the order)")
      rule("game", "game/ includes a folder that is not below it (or not in the order; Main.cpp includes app/ alone)")
      rule("temple", "game/scenes/ outside temple/ includes the temples (scenes/temple/ stands on the kit, not the kit on it)")
      rule("hostGraphics", "host/graphics/ includes a folder that is not before it (or not in the order)")
      rule("glue", "core/windows/, core/online/ or game/ uses the script runtime'"'"'s interface outside a *Functions.cpp glue file")
      rule("coreRuntime", "core/ uses the script runtime'"'"'s interface in a folder that does not reach it (script/, anim/, files/, runtime/ and glue files only)")
      rule("relative", "an include does not name its path from the project root (relative, or without its folders)")
      rule("gameWin32", "game/ includes win32/ (only game/Main.cpp may, for the run function)")
      rule("host", "host/ includes a file outside itself (only host/ and <...> headers)")
      rule("win32Up", "win32/ includes game/, tests/ or tools/")
      rule("win32", "win32/ includes a folder that is not before it (or not in the order)")
      rule("lua", "lua/ includes a file outside itself other than the C rand")
      order("core", "base files settings runtime graphics:sound script windows:anim online")
      order("game", "scenario shell overlay scenes menus dialogs maps app", "Main.cpp", "app")
      order("host/graphics", "api pixels raster:presenters damage device")
      order("win32", "display:sound platform")
    }
    $0 == "--- the script runtime" { runtime = 1; next }
    {
      file = $0; sub(/:.*/, "", file)
      if (runtime) {
        if (file ~ /^(core\/windows|core\/online|game)\// && file !~ /Functions\.cpp$/) offence("glue")
        if (file ~ /^core\// && file !~ /^core\/(script|anim|files|runtime|windows|online)\//) offence("coreRuntime")
        next
      }
      if (file ~ /^(core|game)\// && $0 ~ "#include \"host/([^\"]*/)?[^\"/]*(Linux|Sdl|Xdg|Builtin|Fake|Soft|Null)[^\"/]*\"") offence("backend")
      if (file ~ /^core\// && $0 ~ "#include \"(win32|game|tests|tools)/") offence("coreUp")
      if (outOfOrder("core")) offence("core")
      if (outOfOrder("game")) offence("game")
      if (file ~ /^game\/scenes\// && file !~ /^game\/scenes\/temple\// && index($0, "#include \"game/scenes/temple/")) offence("temple")
      if (outOfOrder("host/graphics")) offence("hostGraphics")
      if ($0 ~ "#[[:space:]]*include[[:space:]]*\"") {
        path = $0; sub(/^[^"]*"/, "", path); sub(/".*/, "", path)
        if (path !~ /^(core|game|host|win32|lua|tests|tools)\// || path ~ /(^|\/)\.\.?\//) offence("relative")
      }
      if (file ~ /^game\// && index($0, "#include \"win32/") && $0 !~ /^game\/Main\.cpp:[0-9]+:#include "win32\/platform\/PlatformRun\.h"/) offence("gameWin32")
      if (file ~ /^host\// && index($0, "#include \"") && !index($0, "#include \"host/")) offence("host")
      if (file ~ /^win32\// && $0 ~ "#include \"(game|tests|tools)/") offence("win32Up")
      if (outOfOrder("win32")) offence("win32")
      if (file ~ /^lua\// && index($0, "#include \"") && $0 !~ "#include \"(lua/[^\"]*|host/system/CRand\\.h)\"") offence("lua")
    }
    END {
      for (i = 1; i <= rules; ++i) if (hits[i] != "") { printf "%s:\n%s", headings[i], hits[i]; failed = 1 }
      exit failed
    }'
}

# A tiny tree that keeps every rule, then one planted offence at a time: the
# check must pass on the tree and fail, naming the rule, on each offence.
self_test() {
  new_tree || return 2
  plant core/base/String.h '#include <string>'
  plant core/runtime/Asset.h '#include "core/base/String.h"'
  plant core/graphics/Texture.h '#include "core/runtime/Asset.h"'
  plant core/script/Script.h '#include "core/runtime/Asset.h"'
  plant core/windows/Window.cpp '#include "core/script/Script.h"
#include "core/windows/widgets/Button.h"
#include "host/window/WindowSystem.h"'
  plant core/windows/widgets/Button.cpp '#include "core/graphics/Texture.h"
// Kept alive in the registry (see lua_touserdata); LUA_PATH is a global.'
  plant core/windows/WindowFunctions.cpp '#include "lua/lua.h"
int Open(lua_State* L) { lua_pushnil(L); return LUA_TNIL; }'
  plant core/online/XSellWindow.cpp '#include "core/windows/Window.h"'
  plant core/online/XSellWindowFunctions.cpp '#include "core/online/XSellWindow.h"
#include "lua/lua.h"
int Launch(lua_State* L) { return lua_isnumber(L, 1); }'
  plant core/files/ScriptFileSource.cpp '#include "lua/lfilesource.h"'
  plant core/script/Script.cpp '#include "lua/lua.h"
void Push(lua_State* L) { lua_pushnil(L); }'
  plant game/Main.cpp '#include "core/runtime/Asset.h"
#include "game/app/GameEntry.h"
#include "win32/platform/PlatformRun.h"'
  plant game/app/GameEntry.cpp '#include "game/maps/Map.h"
#include "game/scenes/museum/Store.h"
#include "game/scenario/Scenario.h"'
  plant game/maps/Map.h '#include "game/dialogs/Box.h"
#include "game/shell/Game.h"'
  plant game/dialogs/Box.h '#include "game/overlay/Bar.h"'
  plant game/scenes/museum/Store.h '#include "game/scenes/Scene.h"
#include "game/overlay/Bar.h"'
  plant game/scenes/Scene.h '#include "game/shell/Game.h"'
  plant game/scenes/temple/Door.h '#include "game/scenes/Scene.h"
#include "game/overlay/Bar.h"'
  plant game/overlay/Bar.h '#include "game/scenario/Scenario.h"'
  plant game/shell/Game.h '#include "game/scenario/Scenario.h"'
  plant game/scenario/Scenario.h '#include "core/base/String.h"'
  plant game/shell/ShellFunctions.cpp '#include "lua/lauxlib.h"'
  plant host/graphics/api/DxTypes.h '#include <cstdint>'
  plant host/window/WindowSystem.h '#include "host/graphics/api/DxTypes.h"
#include <SDL.h>'
  plant win32/display/RunOptions.h '#include <string>'
  plant win32/display/Display.h '#include "core/base/String.h"
#include "host/window/WindowSystem.h"
#include "win32/display/RunOptions.h"'
  plant win32/sound/Mixer.h '#include "core/runtime/Asset.h"'
  plant win32/platform/PlatformRun.h '#include "win32/display/Display.h"
#include "win32/sound/Mixer.h"
#include "win32/platform/EventPump.h"'
  plant host/graphics/pixels/PixelBuffer.h '#include "host/graphics/api/DxTypes.h"'
  plant host/graphics/raster/Rasterizer.h '#include "host/graphics/pixels/PixelBuffer.h"'
  plant host/graphics/presenters/Presenter.h '#include "host/graphics/pixels/PixelBuffer.h"'
  plant host/graphics/damage/FrameLedger.h '#include "host/graphics/api/DxTypes.h"'
  plant host/graphics/device/SoftDevice.cpp '#include "host/graphics/damage/FrameLedger.h"
#include "host/graphics/presenters/Presenter.h"
#include "host/graphics/raster/Rasterizer.h"'
  plant lua/lapi.cpp '#include "lua/lua.h"
#include "host/system/CRand.h"'
  # The shell's include of a scene closes a cycle with the scene's of the
  # shell: one of the two goes up, and is reported.
  local cases=(
    'core/base/Log.cpp|#include "core/files/File.h"|not before it'
    'core/settings/Statistics.h|#include "core/online/HttpClient.h"|not before it'
    'core/graphics/Sprite.cpp|#include "core/sound/Sound.h"|not before it'
    'core/anim/Sprite.cpp|#include "core/windows/Window.h"|not before it'
    'core/script/Binding.h|#include "core/windows/widgets/Button.h"|not before it'
    'core/extra/Thing.h|#include "core/base/String.h"|not in the order'
    'core/base/Clock.cpp|#include "host/system/LinuxClock.h"|host backend or fake'
    'game/shell/Shell.cpp|#include "host/window/FakeWindowSystem.h"|host backend or fake'
    'core/runtime/Platform.cpp|#include "win32/PlatformImpl.h"|layer above it'
    'core/windows/widgets/Image.cpp|#include "lua/lnumber.h"|outside a *Functions.cpp'
    'core/windows/widgets/Button.cpp|    lua_type(L, -1);|outside a *Functions.cpp'
    'core/windows/Style.cpp|    return luai_toint32(x);|outside a *Functions.cpp'
    'game/shell/Shell.cpp|    luaL_checkstack(L, 1, "x");|outside a *Functions.cpp'
    'core/windows/Button.h|    return type == LUA_TFUNCTION;|outside a *Functions.cpp'
    'core/online/XSellWindow.cpp|#include "lua/lua.h"|outside a *Functions.cpp'
    'core/online/XSellWindow.cpp|    luai_toint32(lua_tonumber(L, 1));|outside a *Functions.cpp'
    'core/base/String.cpp|#include "lua/lua.h"|a folder that does not reach it'
    'core/settings/PrefsFunctions.cpp|    lua_pushnil(L);|a folder that does not reach it'
    'core/graphics/Texture.h|    return LUA_REGISTRYINDEX;|a folder that does not reach it'
    'game/shell/Shell.cpp|#include "../maps/Map.h"|from the project root'
    'game/maps/Map.cpp|#include "Map.h"|from the project root'
    'core/base/Log.cpp|#include "./String.h"|from the project root'
    'win32/display/Display.cpp|#include "win32/platform/../display/Display.h"|from the project root'
    'host/window/WindowSystem.cpp|#include "window/WindowSystem.h"|from the project root'
    'lua/lvm.cpp|#  include "lua.h"|from the project root'
    'game/scenario/Scenario.cpp|#include "game/shell/Game.h"|not below it'
    'game/overlay/Bar.h|#include "game/scenes/museum/Store.h"|not below it'
    'game/shell/Game.cpp|#include "game/scenes/Scene.h"|not below it'
    'game/extra/Thing.h|#include "game/shell/Game.h"|not in the order'
    'game/scenes/museum/Store.h|#include "game/scenes/temple/Door.h"|outside temple/ includes the temples'
    'game/scenes/Scene.cpp|#include "game/scenes/temple/Door.h"|outside temple/ includes the temples'
    'game/Main.cpp|#include "game/shell/Game.h"|Main.cpp includes app/ alone'
    'game/shell/Shell.cpp|#include "win32/platform/PlatformRun.h"|game/ includes win32/'
    'game/Main.cpp|#include "win32/display/PlatformData.h"|game/ includes win32/'
    'host/graphics/pixels/PixelBuffer.cpp|#include "host/graphics/device/SoftDevice.h"|host/graphics/ includes'
    'host/graphics/raster/Rasterizer.cpp|#include "host/graphics/presenters/Presenter.h"|host/graphics/ includes'
    'host/graphics/Loose.h|#include "host/graphics/api/DxTypes.h"|host/graphics/ includes'
    'lua/lvm.cpp|#include "core/base/String.h"|lua/ includes a file outside'
    'host/window/WindowSystem.cpp|#include "core/base/String.h"|host/ includes a file outside'
    'host/graphics/api/DxTypes.h|#include "game/shell/Game.h"|host/ includes a file outside'
    'win32/platform/PlatformRun.cpp|#include "game/app/GameEntry.h"|win32/ includes game/'
    'win32/display/Display.cpp|#include "win32/platform/PlatformRun.h"|win32/ includes a folder'
    'win32/sound/Mixer.cpp|#include "win32/display/Display.h"|win32/ includes a folder'
    'win32/extra/Thing.h|#include "win32/sound/Mixer.h"|win32/ includes a folder'
  )
  try_planted_offences "${cases[@]}"
}

if [ "${1:-}" = --self-test ]; then
  self_test
else
  check_tree "${1:-$(cd "$(dirname "$0")/../.." && pwd)}"
fi
