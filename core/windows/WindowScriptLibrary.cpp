/*
 * Keeps the script half of the window system as one Lua text and hands it out as a string.
 * MakeDialog calls a table's list entries in order and then restores the default style, so a style
 * set by an entry ends with its table. Modal functions push a window, read its screen file and
 * loop on WaitForMessage, which also runs delivered commands, so one wait can start inside
 * another. A wait that receives another window's kModalClosed notes that name in gClosedWindows,
 * where the outer wait finds it afterwards. Results travel through gReturnValue, which DoModal and
 * DisplayDialog clear once read.
 */
#include "core/windows/WindowScriptLibrary.h"

namespace {

// Code that waits (WaitForMessage and all that calls it) must run in the
// window script's coroutine, and never inside a native call such as dofile,
// table.foreachi or pcall: the runtime cannot suspend across those.
constexpr const char kLibrary[] = R"lua(
LUA_PATH = "?;../?;../../?"

kHAlignLeft = 0
kHAlignCenter = 1
kHAlignRight = 2
kVAlignTop = 0
kVAlignCenter = 4
kVAlignBottom = 8
kPush = 0
kToggle = 1
kRadio = 2
kAllLayers = -1
kCenter = 80000
kMax = 160000
kDefault = 128
kPushButtonAlignment = kHAlignCenter + kVAlignCenter
kRadioButtonAlignment = kHAlignLeft + kVAlignCenter
kToggleButtonAlignment = kHAlignCenter + kVAlignCenter

kGeneric = 0
kCloseWindow = kGeneric + 1
kDefaultAction = kCloseWindow + 1
kButtonPress = kDefaultAction + 1
kPressAnyKey = kButtonPress + 1
kQuitNow = kPressAnyKey + 1
kModalClosed = kQuitNow + 1
kTextEditChanged = kModalClosed + 1
kCommandOnly = kTextEditChanged + 1
kSliderValChanged = kCommandOnly + 1
kSliderMouseUp = kSliderValChanged + 1
kSliderPageUp = kSliderMouseUp + 1
kSliderPageDown = kSliderPageUp + 1
kUserMessageBase = 1000

kCmdLine = "cmdline"
kLevel = "level"
kSubLevel = "sublevel"
kPause = "pause"
kMute = "mute"
kBreakNow = "breaknow"
kScore = "score"
kGameMode = "gamemode"
kGameOver = "gameover"
kRestartButton = "restartbutton"
kSystemMode = "systemmode"
kMaxLevel = "maxlevel"
kCheatMode = "cheatmode"
kComputerId = "computerid"
kGameName = "gamename"
kGameVersion = "version"
kEncryptionKey = "encryptionkey"
kHiscoreLocalOnly = "hiscorelocal"
kHiscoreAnonymous = "hiscoreanon"
gReturnValue = nil

idtable = {}
gParent = {}
gCurrentDefaultStyle = {}
gCurID = 100
gBeginGroup = 0

-- A chain of styles this long is taken for a loop: the key is missing.
local kMaxStyleDepth = 64

function Color( r, g, b, a )
  if a == nil then return { r / 255, g / 255, b / 255, 1 } end
  return { r / 255, g / 255, b / 255, a / 255 }
end

function FColor( r, g, b, a )
  if a == nil then return { r, g, b, 1 } end
  return { r, g, b, a }
end

function Push( w ) table.insert( gParent, 1, w ) end
function Pop() table.remove( gParent, 1 ) end

function DoWindow( t )
  t.beginGroup = gBeginGroup
  gBeginGroup = 0
  GenericCreate( t )
  MakeDialog( t )
  PopWindow()
end

function DoDialogCommand( i, v ) v() end

function MakeDialog( t )
  local style = gCurrentDefaultStyle
  if t.name and t.name ~= "" then SetWindowName( t.name ) end
  table.foreachi( t, DoDialogCommand )
  typename = t.typename
  gCurrentDefaultStyle = style
  if typename then PostCreate( t, typename ) end
end

function Creating( name, t ) end

function SetBeginGroup() gBeginGroup = 1 end
function BeginGroup() return function() SetBeginGroup() end end

-- The first look-up goes from the table to the default style, then along
-- the default style's parents; the table's own parent is not followed.
function GetTag( t, key, depth )
  if type( t ) ~= "table" then return nil end
  if t[key] ~= nil then return t[key] end
  if depth == nil then return GetTag( gCurrentDefaultStyle, key, 1 ) end
  if depth < kMaxStyleDepth and t.parent then return GetTag( t.parent, key, depth + 1 ) end
  return nil
end

function SetDefaultStyle( s ) gCurrentDefaultStyle = s end
function SetStyle( s ) return function() SetDefaultStyle( s ) end end

-- A style already on the current chain keeps its parent, so that applying
-- it twice cannot make the chain loop.
local function IsOnStyleChain( s )
  local p = gCurrentDefaultStyle
  local depth = 0
  while type( p ) == "table" and depth < kMaxStyleDepth do
    if p == s then return true end
    p = p.parent
    depth = depth + 1
  end
  return false
end

function AppendStyle( s )
  return function()
    if not IsOnStyleChain( s ) then s.parent = gCurrentDefaultStyle end
    SetDefaultStyle( s )
  end
end

function SetFocus( w ) RealSetFocus( w ) end
function SetDefault( x ) return function() end end

function DistributeX( n )
  divisor = n + 1
  d = {}
  for i = 1, n do d[i] = i / divisor * gDialogWidth end
  return d
end

function DistributeY( n )
  local result = {}
  for i = 1, n do result[i] = i / ( n + 1 ) * gDialogHeight end
  return result
end

function WaitForCloseMessage( name )
  while true do
    local m = WaitForMessage()
    if m ~= nil then
      gLastMessage = m
      if m.type == kModalClosed then
        if m.name == name then return end
        gClosedWindows[m.name] = true
      end
    end
    if gClosedWindows[name] then
      gClosedWindows[name] = nil
      return
    end
  end
end

function DoModal( file )
  local name = PushModal( file )
  ReadFile( file )
  DoFitToChildren()
  WaitForCloseMessage( name )
  local result = gReturnValue
  gReturnValue = nil
  return result
end

function DoMainWindow( file )
  PushModal( file )
  local depth = GetWindowDepth()
  ReadFile( file )
  DoFitToChildren()
  while true do
    local m = WaitForMessage()
    if m ~= nil then
      gLastMessage = m
      if GetWindowDepth() < depth then return end
    end
  end
end

function ModalReturn( v ) gReturnValue = v end

gClosedWindows = {}
gCommandQueue = {}
gMessageQueue = {}
gDialogTable = {}

function DisplaySplash( movie, image, time )
  local name = PushModal( "DisplaySplash" )
  inMovie = StartMovie( movie, GetTag( {}, "translate" ) or false, GetTag( {}, "allowInput" ) or false )
  local endTime = GetTimer() + ( time or 0 )
  local noAbort = GetTag( {}, "disableAbort" ) or false
  if not inMovie then
    local overlay = GetTag( {}, "splashoverlay" ) or Group{}
    if not image then
      -- Nothing to show: the splash window goes at once.
      PopModal( name )
      return
    end
    MakeDialog{ Bitmap{ name = "splashimage", image = image, autoscale = true, overlay } }
    UpdateWindow()
    Pause( 50 )
    Pause( 50 )
  end
  if inMovie or ImageLoaded( "splashimage" ) then
    while true do
      local m = WaitForMessage( 1 )
      if not inMovie and GetTimer() > endTime then break end
      if m ~= nil then
        if m.type == kCloseWindow then break end
        if m.type == kModalClosed then
          if m.name == name then break end
          gClosedWindows[m.name] = true
        end
        if not noAbort and m.type == kPressAnyKey then break end
      end
      if inMovie and not IsMoviePlaying() then break end
    end
  end
  if inMovie then StopMovie() end
  PopModal( name )
end

-- Commands delivered while the queues are flushed still run; only the
-- messages are dropped.
function FlushMessages()
  while true do
    local m, f = HandleGetMessage( 1 )
    if f then gYieldResult = f() end
    if m == nil and f == nil then break end
  end
  gCommandQueue = {}
  gMessageQueue = {}
end

function WaitForMessage( timeout, skipQueue )
  if not skipQueue and table.getn( gMessageQueue ) > 0 then
    message = table.remove( gMessageQueue )
    return message
  end
  local m, f = HandleGetMessage( timeout )
  if f then
    gYieldResult = f()
  elseif table.getn( gCommandQueue ) > 0 then
    local command = table.remove( gCommandQueue )
    gYieldResult = command()
  end
  return m
end

function Yield() return coroutine.yield() end

-- A screen file that fails is reported with its file and line, and the
-- script that read it goes on: one broken screen must not end the main loop.
-- Screen files never wait, so the protected call takes nothing from them.
local function ReportReadFailure( ok, ... )
  if not ok then
    _ALERT( arg[1] )
    return
  end
  return unpack( arg )
end

function ReadFile( f ) return ReportReadFailure( pcall( dofile, "assets/" .. f ) ) end

function CloseWindow( v )
  PostMessage( CreateCloseMessage() )
  if v then ModalReturn( v ) end
end

function CustomCreator( t ) end

function GetString( id, a1, a2, a3, a4, a5 )
  return _GetString( id, a1 or "", a2 or "", a3 or "", a4 or "", a5 or "" )
end

function SetBitmap( w, image, n )
  if n == nil then n = 1 end
  _SetBitmap( w, image, n )
end

function PopModal( name ) DoPopModal( name ) end

function SwapToModal( file )
  ClearModalChildren()
  ReadFile( file )
  DoFitToChildren()
end

function DisplayDialog( t )
  local s = t[1]
  if s == nil or s == "" then
    DebugOut( "DisplayDialog called with empty script; aborting" )
    return
  end
  local name = PushModal( s )
  gDialogTable = t
  ReadFile( s )
  WaitForCloseMessage( name )
  local result = gReturnValue
  gReturnValue = nil
  return result
end

function SelectLayer( n ) return function() DoSelectLayer( n ) end end
function Group( t ) return function() MakeDialog( t ) end end
function FitToChildren() return function() DoFitToChildren() end end

function Pause( ms, anyKey )
  if anyKey == nil then anyKey = false end
  local untilTime = GetTimer() + ms
  while GetTimer() < untilTime do
    local m = WaitForMessage( untilTime - GetTimer(), true )
    if m ~= nil then
      if anyKey and m.type == kPressAnyKey then return end
      table.insert( gMessageQueue, m )
    end
  end
end

function SetState( k, v )
  if v == true then v = 1 elseif v == false then v = 0 end
  _SetState( tostring( k ), tostring( v ) )
end

function RegisterHotkey( k, f )
  if k and f then _RegisterHotkey( k, f ) end
end
)lua";

}  // namespace

TString GetWindowScriptLibrary() { return TString(kLibrary, int(sizeof(kLibrary) - 1)); }
