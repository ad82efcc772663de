// lyr_zvl: the speech kit as the program calls it. Results are 0 for
// success and -1 for failure unless said otherwise. The kit reaches the
// rest of the program only by taking over event handlers, and gives them
// all back when it is unhooked or unloaded.
#pragma once

#include <cstdint>
#include <string>

// Finds espeak below Folder ("" = the program's folder) or on the system,
// asks before making a kit's program executable, then starts the kit.
int lyrLoad(const std::string& Folder);
int lyrLoadPaths(const std::string& Program, const std::string& EspeakLib, const std::string& PortAudio,
                 const std::string& Data);
int lyrUnload();
void lyrUnhookAll();
void lyrHookAll();
void lyrPause();
void lyrResume();
// Gender -1 none, 1 male, any other female; -1 leaves a number to espeak.
int lyrSetVoice(std::int8_t Gender, const std::string& Language, std::int32_t Speed, std::int32_t Pitch,
                std::int32_t Volume);
int lyrSay(const std::string& Text);
int lyrStop();
bool lyrIsLoaded();
