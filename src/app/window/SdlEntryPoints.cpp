// SDL brings some fifty libraries with it (sound servers, X11, Wayland, input), and the dynamic
// linker would map and relocate all of them at every start, headless runs included, which never
// open a window. So the program does not link SDL: these are the SDL calls the front end makes,
// each resolved from the library the first time it runs. A call that is missing here fails the
// link, not the run.
#include <SDL.h>
#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Library {
    void* handle = nullptr;
    std::string error;
};

const Library& library() {
    static const Library loaded = [] {
        Library lib;
        lib.handle = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!lib.handle) {
            const char* why = dlerror();
            lib.error = std::string("cannot load SDL: ") + (why ? why : "libSDL2-2.0.so.0 not found");
        }
        return lib;
    }();
    return loaded;
}

template <class Function> Function* entry(const char* name) {
    void* symbol = library().handle ? dlsym(library().handle, name) : nullptr;
    Function* function = nullptr;
    static_assert(sizeof function == sizeof symbol);
    std::memcpy(&function, &symbol, sizeof function);
    return function;
}

} // namespace

// Without the library, calls answer as SDL does when a subsystem fails: an error code, no object.
#define HL_SDL_CALL(Result, name, params, args, unloaded)                                                    \
    extern "C" Result SDLCALL name params {                                                                  \
        static auto* const real = entry<decltype(::name)>(#name);                                            \
        if (!real) return unloaded;                                                                          \
        return real args;                                                                                    \
    }
#define HL_SDL_VOID_CALL(name, params, args)                                                                 \
    extern "C" void SDLCALL name params {                                                                    \
        static auto* const real = entry<decltype(::name)>(#name);                                            \
        if (real) real args;                                                                                 \
    }

extern "C" const char* SDLCALL SDL_GetError(void) {
    static auto* const real = entry<decltype(::SDL_GetError)>("SDL_GetError");
    return real ? real() : library().error.c_str();
}
extern "C" char* SDLCALL SDL_getenv(const char* name) {
    static auto* const real = entry<decltype(::SDL_getenv)>("SDL_getenv");
    return real ? real(name) : std::getenv(name);
}

HL_SDL_CALL(int, SDL_InitSubSystem, (Uint32 flags), (flags), -1)
HL_SDL_VOID_CALL(SDL_QuitSubSystem, (Uint32 flags), (flags))
HL_SDL_CALL(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value), SDL_FALSE)
HL_SDL_CALL(const char*, SDL_GetCurrentVideoDriver, (void), (), nullptr)

HL_SDL_CALL(SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),
            (title, x, y, w, h, flags), nullptr)
HL_SDL_VOID_CALL(SDL_DestroyWindow, (SDL_Window * window), (window))
HL_SDL_VOID_CALL(SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))
HL_SDL_CALL(int, SDL_SetWindowFullscreen, (SDL_Window * window, Uint32 flags), (window, flags), -1)

HL_SDL_CALL(int, SDL_GL_SetAttribute, (SDL_GLattr attr, int value), (attr, value), -1)
HL_SDL_CALL(SDL_GLContext, SDL_GL_CreateContext, (SDL_Window * window), (window), nullptr)
HL_SDL_VOID_CALL(SDL_GL_DeleteContext, (SDL_GLContext context), (context))
HL_SDL_CALL(int, SDL_GL_MakeCurrent, (SDL_Window * window, SDL_GLContext context), (window, context), -1)
HL_SDL_CALL(int, SDL_GL_SetSwapInterval, (int interval), (interval), -1)
HL_SDL_VOID_CALL(SDL_GL_GetDrawableSize, (SDL_Window * window, int* w, int* h), (window, w, h))
HL_SDL_VOID_CALL(SDL_GL_SwapWindow, (SDL_Window * window), (window))
HL_SDL_CALL(void*, SDL_GL_GetProcAddress, (const char* proc), (proc), nullptr)

HL_SDL_CALL(int, SDL_PollEvent, (SDL_Event * event), (event), 0)
HL_SDL_CALL(int, SDL_WaitEventTimeout, (SDL_Event * event, int timeout), (event, timeout), 0)

HL_SDL_CALL(SDL_AudioDeviceID, SDL_OpenAudioDevice,
            (const char* device, int iscapture, const SDL_AudioSpec* desired, SDL_AudioSpec* obtained,
             int allowed_changes),
            (device, iscapture, desired, obtained, allowed_changes), 0)
HL_SDL_VOID_CALL(SDL_PauseAudioDevice, (SDL_AudioDeviceID dev, int pause_on), (dev, pause_on))
HL_SDL_VOID_CALL(SDL_CloseAudioDevice, (SDL_AudioDeviceID dev), (dev))
