// What a front end fills to run the app: the template of a new platform.
//
// Every run shares the session core (session/session.hpp): the services'
// wiring, the event log and the recording, the one clock, the world and its
// frame step. A front end is what is left, and it fills exactly this:
//
//   1. Its services, handed over as ModeServices (session_services.hpp):
//        audio    play a sound once with a priority, stop every sound
//        system   open an address, share a text, the operating system
//        ads      the ad service, or null to be stood in for by the log's record
//        graphics where frames are drawn, or null when nothing is drawn
//        debug    the debug output
//        progress a maker of the store of the child's progress (null: the run only)
//        settings a maker of the store of the parents' settings (null: defaults, the run only)
//      A service left null is one the front end asks to be faked: only a
//      front end that keeps an event log (headless runs) may leave any.
//   2. Input: each frame, the pointer in room pixels (PointerInput). The room
//      lies letterboxed in the front end's picture (session/letterbox.hpp):
//      points on the picture map to the room through the same Letterbox the
//      picture is drawn with.
//   3. Pace and present: it calls Session::step once a frame, at the room
//      speed or as fast as its script asks, telling the step whether the
//      frame drew anything; it shows what was drawn.
//   4. A row in the table of front ends in main.cpp, saying when it runs.
//
// Today's rows: the window (platform/sdl/windowed.cpp: SDL video, mixer
// audio, mouse and touch, frames paced and shown letterboxed), headless
// scripts and the monkey (platform/headless: input from a script or a
// random hand, every service the log's record, a renderer in memory with
// --render), and the reset of the progress file. A phone would fill the
// same four: its audio and ad service, touch as the pointer, the display's
// frame callback as the pace, and a row.
#pragma once

#include "session/letterbox.hpp"
#include "session/session.hpp"
#include "session/session_services.hpp"
