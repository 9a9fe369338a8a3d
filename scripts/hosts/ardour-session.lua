-- Headless Ardour session with the plug-in on a MIDI track (run by
-- ardour-session.sh through ardour7-lua, on Ardour's dummy audio back end).
-- Stage "create": a new session, the plug-in on a MIDI track, MIDI into the
-- plug-in while the transport rolls, a parameter set, the session saved.
-- Stage "reopen": the saved session loaded again, the plug-in found active
-- with the parameter kept, and after a moment of rolling the state saved
-- again as the snapshot "reopened". Prints "RESULT ok" or "RESULT fail: why".
local dir = os.getenv("DRUVE_SESSION_DIR")
local stage = os.getenv("DRUVE_SESSION_STAGE")
local name = "druve"

local function fail(why)
  print("RESULT fail: " .. why)
  os.exit(1)
end

local function find_plugin(session)
  for r in session:get_routes():iter() do
    if r:name() == name then
      local i = 0
      while true do
        local proc = r:nth_plugin(i)
        if proc:isnil() then break end
        if proc:display_name() == "DRUVE Plug-In Editor" then return r, proc end
        i = i + 1
      end
    end
  end
  return nil, nil
end

-- Ardour runs on its own dummy audio back end, not on JACK: Ardour 7.3 on
-- JACK makes requests on its one JACK client from two threads at once (a
-- port's pretty name from one while another asks something else), and on a
-- loaded machine the two interleave on the client's socket; the server then
-- reads garbage ("CheckSize error", "Unknown request") and drops Ardour, about
-- one run in ten under load, with Ardour's own synthesizer in place of the
-- plug-in too. The plug-in's own MIDI clients still use the JACK server that
-- ardour-session.sh starts.
if AudioEngine:set_backend("None (Dummy)", "", "") == nil then fail("no dummy back end") end

if stage == "create" then
  local s = create_session(dir, name, 44100)
  if not s then fail("the session could not be made") end
  local tl = s:new_midi_track(ARDOUR.ChanCount(ARDOUR.DataType("midi"), 1),
                              ARDOUR.ChanCount(ARDOUR.DataType("audio"), 2), true,
                              ARDOUR.PluginInfo(), nil, nil, 1, name,
                              ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)
  local track = tl:front()
  local proc = ARDOUR.LuaAPI.new_plugin(s, "DRUVE Plug-In Editor", ARDOUR.PluginType.LXVST, "")
  if proc:isnil() then fail("Ardour did not load the plug-in") end
  if track:add_processor_by_index(proc, 0, nil, true) ~= 0 then fail("the plug-in was not added") end
  s:request_roll(ARDOUR.TransportRequestSource.TRS_UI)
  -- MIDI straight into the plug-in: notes, a bank select and a program
  -- change on channel 1, and the transport's own messages.
  local insert = proc:to_insert()
  local parser = ARDOUR.RawMidiParser()
  local messages = {{0x90, 60, 100}, {0x80, 60, 0}, {0xB0, 0, 0}, {0xB0, 32, 1}, {0xC0, 5},
                    {0xF2, 0, 0}, {0x90, 64, 90}, {0x80, 64, 0}}
  for _, m in ipairs(messages) do
    for _, b in ipairs(m) do
      if parser:process_byte(b) then
        insert:write_immediate_event(Evoral.EventType.MIDI_EVENT, parser:buffer_size(),
                                     parser:midi_buffer())
      end
    end
    ARDOUR.LuaAPI.usleep(50000)
  end
  ARDOUR.LuaAPI.usleep(1000000)
  s:request_stop(false, false, ARDOUR.TransportRequestSource.TRS_UI)
  ARDOUR.LuaAPI.usleep(200000)
  local measured = insert:get_stats(0, 0, 0, 0)
  if not measured then fail("the plug-in processed no audio blocks") end
  if not proc:active() then fail("the plug-in was deactivated") end
  print("processed audio blocks and took MIDI")
  -- The program change above resets the knobs, so the parameter is set after
  -- it: the saved state must keep this value.
  ARDOUR.LuaAPI.set_processor_param(proc, 2, 0.25)
  ARDOUR.LuaAPI.usleep(200000)
  s:save_state("", false, false, false, false, false)
  close_session()
  print("RESULT ok")
elseif stage == "reopen" then
  local s = load_session(dir, name)
  if not s then fail("the saved session did not load") end
  local _, proc = find_plugin(s)
  if not proc then fail("the plug-in is missing after reopening") end
  if not proc:active() then fail("the plug-in is inactive after reopening") end
  local value = ARDOUR.LuaAPI.get_processor_param(proc, 2, true)
  print("parameter 2 after reopening", value)
  if math.abs(value - 0.25) > 0.01 then fail("the parameter was not kept") end
  -- The restored state must stand while the session runs on: a moment of
  -- rolling later, the state is saved once more as a snapshot of its own,
  -- which ardour-session.sh compares with the state saved before.
  s:request_roll(ARDOUR.TransportRequestSource.TRS_UI)
  ARDOUR.LuaAPI.usleep(1000000)
  s:request_stop(false, false, ARDOUR.TransportRequestSource.TRS_UI)
  ARDOUR.LuaAPI.usleep(200000)
  s:save_state("reopened", false, false, false, false, false)
  close_session()
  print("RESULT ok")
else
  fail("DRUVE_SESSION_STAGE must be create or reopen")
end
