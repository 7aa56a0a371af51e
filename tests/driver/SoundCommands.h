#pragma once
// What the player hears, mixed on the simulated clock:
//   "sounds [all|heard]"           prints every sound playing now with its level, loudest first;
//                                  "all" adds every channel, "heard" the loudest levels since the mark
//   "hear CLIP [LEVEL [SECONDS]]"  waits until a clip whose name holds CLIP is heard at LEVEL or more
//                                  (0.05 and 10 s by default)
//   "silent CLIP [SECONDS]"        waits until no such clip is heard above 0.01 (5 s by default)
//   "level CLIP MIN MAX"           the loudest such clip is heard now at MIN to MAX
//   "sound-mark"                   forgets the loudest levels heard so far
//   "heard CLIP [LEVEL]"           such a clip reached LEVEL (0.05) since the mark
//   "unheard CLIP [LEVEL]"         no such clip rose above LEVEL (0.01) since the mark
//   "listen FILE" ... "listen stop" writes what was heard between the two as a 16-bit stereo WAV
namespace vt::drive {
void RegisterSoundCommands();
}
