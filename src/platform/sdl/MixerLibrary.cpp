/*
 * Looks up the SDL_mixer functions by name at run time and stores them in a table of pointers,
 * which callers reach through Get.
 */
#include "platform/sdl/MixerLibrary.h"

#include "platform/SharedLibrary.h"

namespace sugarloop {

namespace {
// The library's runtime name on Linux, which is there without the development package.
constexpr const char* soname = "libSDL2_mixer-2.0.so.0";
}  // namespace

std::string MixerLibrary::Load() {
    SharedLibrary library(soname);
    // The chain stops at the first name not found, so the pointers after it stay null; the table
    // is usable only when Load returns an empty string.
    const bool found = library.Find("Mix_OpenAudio", openAudio) && library.Find("Mix_CloseAudio", closeAudio) &&
                       library.Find("Mix_AllocateChannels", allocateChannels) && library.Find("Mix_LoadWAV_RW", loadWavRw) &&
                       library.Find("Mix_FreeChunk", freeChunk) && library.Find("Mix_PlayChannelTimed", playChannelTimed) &&
                       library.Find("Mix_Volume", volume) && library.Find("Mix_HaltChannel", haltChannel) &&
                       library.Find("Mix_LoadMUS", loadMusic) && library.Find("Mix_FreeMusic", freeMusic) &&
                       library.Find("Mix_PlayMusic", playMusic) && library.Find("Mix_HaltMusic", haltMusic) &&
                       library.Find("Mix_PlayingMusic", playingMusic) && library.Find("Mix_VolumeMusic", volumeMusic);
    return found ? std::string() : library.Error();
}

const MixerLibrary* MixerLibrary::Get(std::string& error) { return SharedLibrary::Once<MixerLibrary>(error); }

}  // namespace sugarloop
