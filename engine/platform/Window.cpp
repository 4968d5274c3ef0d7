// The SDL2 window: an OpenGL 3.3 core context (kept to what OpenGL ES 3.0 also offers), its event pump, the
// full-screen toggle (F11), the frame-rate cap and the screen size the world reads.

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/WorldBase.h"
#include "engine/platform/GlSurface.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"

namespace engine {

namespace {

constexpr int kMaxUnknownDisplay = 4096;

// Windows that were closed keep their GL context (current, on the hidden window) until the next window opens
// or the process ends: systems that outlive the window, such as a world destroyed after it, may still delete
// their GL objects then, and a GL call without a context would abort in the loader.
struct ClosedWindows {
    struct Entry {
        SDL_Window* window;
        SDL_GLContext context;
    };
    std::vector<Entry> list;
    void Bury() {
        for (const Entry& e : list) {
            SDL_GL_DeleteContext(e.context);
            SDL_DestroyWindow(e.window);
        }
        list.clear();
    }
    ~ClosedWindows() { Bury(); }
    static ClosedWindows& Get() {
        static ClosedWindows closed;
        return closed;
    }
};

class SdlWindow final : public Platform, public GlSurface {
public:
    SdlWindow(SDL_Window* window, SDL_GLContext context) : window_(window), context_(context) {
        start_ = SDL_GetPerformanceCounter();
        lastFrame_ = start_;
        RememberWindowed();
    }

    ~SdlWindow() override {
        // Gone from the screen at once; the context goes later (see ClosedWindows). The video subsystem stays
        // up until the process ends: quitting it unloads the GL driver, whose process-wide allocations would
        // then read as leaks, and a later window would load it all again.
        SDL_HideWindow(window_);
        ClosedWindows::Get().list.push_back({window_, context_});
    }

    bool PumpEvents(WorldBase& world) override {
        ScreenState& screen = world.screen;
        if (screen.resolutionRequested) {
            screen.resolutionRequested = false;
            // On the desktop a resolution is a window size; full screen stays F11's choice, so a tool that asks
            // for "full screen at 540 x 1200" does not throw the window over the whole display.
            if (!fullScreen_) SDL_SetWindowSize(window_, screen.width, screen.height);
        }
        if (screen.fullScreenRequested) {
            screen.fullScreenRequested = false;
            SetFullScreen(screen.fullScreen);
        }
        bool open = true;
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            world.GetSystem<Input>().HandleSdlEvent(&e);
            if (e.type == SDL_QUIT) open = false;
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE) open = false;
            if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullScreen();
            if (e.type == SDL_WINDOWEVENT &&
                (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
                RememberWindowed();
            }
        }
        int w = 0, h = 0;
        GetDrawableSize(w, h);
        if (w > 0 && h > 0) {
            screen.width = w;
            screen.height = h;
        }
        screen.fullScreen = fullScreen_;
        float ddpi = 0;
        if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &ddpi, nullptr, nullptr) == 0 && ddpi > 0) {
            screen.dpi = ddpi;
        }
        return open;
    }

    double Now() const override {
        return static_cast<double>(SDL_GetPerformanceCounter() - start_) /
               static_cast<double>(SDL_GetPerformanceFrequency());
    }

    void CapFrameRate(int fps) override {
        const Uint64 freq = SDL_GetPerformanceFrequency();
        if (fps > 0) {
            const Uint64 period = freq / static_cast<Uint64>(fps);
            const Uint64 due = lastFrame_ + period;
            Uint64 now = SDL_GetPerformanceCounter();
            // Sleep most of the wait, then yield the last millisecond or so for an even pace.
            if (now < due) {
                const double ms = static_cast<double>(due - now) * 1000.0 / static_cast<double>(freq);
                if (ms > 1.5) SDL_Delay(static_cast<Uint32>(ms - 1.0));
                while ((now = SDL_GetPerformanceCounter()) < due) SDL_Delay(0);
            }
            // A frame that ran late does not make the next ones hurry.
            lastFrame_ = now - due > period ? now : due;
        } else {
            lastFrame_ = SDL_GetPerformanceCounter();
        }
    }

    void GetDrawableSize(int& width, int& height) const override { SDL_GL_GetDrawableSize(window_, &width, &height); }
    void SwapBuffers() override { SDL_GL_SwapWindow(window_); }
    void MakeCurrent() override {
        if (SDL_GL_GetCurrentContext() != context_) SDL_GL_MakeCurrent(window_, context_);
    }

    WindowState State() const override {
        WindowState state = windowed_;
        state.fullScreen = fullScreen_;
        return state;
    }

    // Full screen is the desktop kind. A window manager acts on SDL's request; without one nobody does, so the
    // window first covers its display itself (borderless, placed over it) and then asks, which a manager turns
    // into its own full screen over the same area. Leaving undoes both and puts the window back where it was.
    void SetFullScreen(bool on) {
        if (on == fullScreen_) return;
        if (on) {
            RememberWindowed();
            SDL_Rect bounds;
            if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &bounds) == 0) {
                SDL_SetWindowBordered(window_, SDL_FALSE);
                SDL_SetWindowPosition(window_, bounds.x, bounds.y);
                SDL_SetWindowSize(window_, bounds.w, bounds.h);
            }
            if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
                Log::Warning(std::string("Window: full screen through the window manager failed: ") + SDL_GetError());
            }
            fullScreen_ = true;
            return;
        }
        fullScreen_ = false;
        SDL_SetWindowFullscreen(window_, 0);
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
        if (windowed_.hasPosition) SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
    }

private:
    void ToggleFullScreen() { SetFullScreen(!fullScreen_); }

    // Keeps the windowed size and place; full-screen sizes are not the player's window.
    void RememberWindowed() {
        if (fullScreen_ || (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0) return;
        SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
        SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
        windowed_.hasPosition = true;
    }

    SDL_Window* window_;
    SDL_GLContext context_;
    Uint64 start_ = 0;
    Uint64 lastFrame_ = 0;
    bool fullScreen_ = false;
    WindowState windowed_;
};

}  // namespace

WindowOptions WindowOptionsFrom(const WindowState& state) {
    WindowOptions options;
    options.width = state.width;
    options.height = state.height;
    options.hasPosition = state.hasPosition;
    options.x = state.x;
    options.y = state.y;
    options.fullScreen = state.fullScreen;
    options.fitDisplay = true;
    return options;
}

std::unique_ptr<Platform> CreateWindowPlatform(const WindowOptions& options, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video: ") + SDL_GetError();
        return nullptr;
    }
    // One extra hold on the GL library for the life of the process: SDL would unload the driver with the last
    // window, and the next window (tests open many) would load it all again.
    static const bool glLibraryHeld = SDL_GL_LoadLibrary(nullptr) == 0;
    (void)glLibraryHeld;
    ClosedWindows::Get().Bury();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.resizable ? SDL_WINDOW_RESIZABLE : 0;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    const int x = options.hasPosition ? options.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = options.hasPosition ? options.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    // A window larger than its display would only cost memory (a saved 16384 x 16384 asks for gigabytes of
    // buffers): the size is held to the display's usable area, or to kMaxUnknownDisplay when SDL cannot say (a size read from a file only).
    int width = std::max(1, options.width), height = std::max(1, options.height);
    SDL_Rect usable{0, 0, kMaxUnknownDisplay, kMaxUnknownDisplay};
    if (options.fitDisplay && (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w < 1 || usable.h < 1)) {
        usable.w = usable.h = kMaxUnknownDisplay;
    }
    if (options.fitDisplay && (width > usable.w || height > usable.h)) {
        Log::Warning("Window: " + std::to_string(width) + " x " + std::to_string(height) + " is larger than the display (" +
                     std::to_string(usable.w) + " x " + std::to_string(usable.h) + "); opening at the display's size");
        width = std::min(width, usable.w);
        height = std::min(height, usable.h);
    }
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), x, y, width, height, flags);
    if (!window) {
        error = std::string("SDL window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        error = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GL_MakeCurrent(window, context);
    // Vsync paces visible windows; hidden ones (tests, benchmarks) run free.
    if (!options.hidden && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (options.hidden) SDL_GL_SetSwapInterval(0);
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is not available (version " + std::to_string(epoxy_gl_version()) + ")";
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    auto platform = std::make_unique<SdlWindow>(window, context);
    if (options.fullScreen && !options.hidden) platform->SetFullScreen(true);
    return platform;
}

}  // namespace engine
