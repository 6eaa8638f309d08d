#pragma once

#include <dlfcn.h>

// A libVLC function for checks that ask libVLC itself about a player (its state, rate or
// volume). The library is the one the players in this process already opened.
template <class Fn>
Fn* LoadedVlcFunction(const char* name)
{
    void* library = dlopen("libvlc.so.5", RTLD_NOW | RTLD_NOLOAD);
    if (!library)
        return nullptr;
    auto* function = reinterpret_cast<Fn*>(dlsym(library, name));
    dlclose(library);
    return function;
}

#define VLC_FUNCTION(function) LoadedVlcFunction<decltype(function)>(#function)
