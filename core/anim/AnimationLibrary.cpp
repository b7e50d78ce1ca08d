/*
 * Holds the Lua commands that animation scripts call and runs them in a script state. The work is
 * done in frames: for each entry it applies one step of a pending fade, selects the frame and
 * waits frameDelay. fadeout and fadein only set the step and the count, so nothing fades until
 * frames runs: fadeout(4) from alpha 1 takes off 0.25 at each of the next four frames.
 */
#include "core/anim/AnimationLibrary.h"

#include <cstring>

#include "lua/lauxlib.h"

namespace {

// Frame numbers are 1-based here and 0-based in SetCurrentFrame. A fade
// spreads over the next alphacount frames shown.
const char kLibrary[] = R"lua(
local frameDelay = 16

alpha = 1
alphadelta = 0
alphacount = 0

function delay(n)
    frameDelay = n
end

function pause(n)
    WaitLuaNextFrame(n)
end

function showFrame()
    WaitLuaNextFrame(frameDelay)
end

function fadeout(n)
    alphadelta = -alpha / n
    alphacount = n
end

function fadein(n)
    alphadelta = (1 - alpha) / n
    alphacount = n
end

function setAlpha(a)
    alpha = a
    SetAlpha(a)
end

function frames(t)
    for i = 1, table.getn(t) do
        frame = t[i]
        if alphacount ~= 0 then
            alpha = alpha + alphadelta
            SetAlpha(alpha)
            alphacount = alphacount - 1
            if alphacount == 0 then
                alphadelta = 0
            end
        end
        SetCurrentFrame(frame - 1)
        WaitLuaNextFrame(frameDelay)
    end
end

function loop(n, t)
    for i = 1, n do
        frames(t)
    end
end

-- Plays another description inside the running coroutine.
function run(t)
    local name = t[1]
    local image = t.image or ""
    local mask = t.mask or ""
    local anim = t.anim or "DoAnim"
    if Load(name, image, mask) then
        local chunk = loadstring(GetScript() .. "; " .. anim .. "()")
        if chunk then
            chunk()
        end
    end
end

function die()
    Die()
end

function halt()
    Pause(true, -1)
end

function isPlaying(d)
    return IsPlaying(d or -1)
end

function endReferences()
end

function stop(d)
    Pause(true, d or -1)
end

function random(a, b)
    return Random(a, b)
end
)lua";

}  // namespace

void LoadAnimationLibrary(lua_State* state)
{
    // Running the chunk defines the functions and starting values, so it has to come before any
    // script that calls them.
    lua_dobuffer(state, kLibrary, std::strlen(kLibrary), "ganimationscript");
}
