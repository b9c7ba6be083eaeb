/*
 * Opens an SDL window with an OpenGL ES 3.0 context, hidden when offscreen, and turns SDL events
 * into window state. Open does the whole set-up and hands out a Window only when each step has
 * worked; the destructor undoes those steps in reverse. Events from PumpEvents or from an outside
 * loop meet in HandleEvent, which updates the shared State and then calls the listeners. The size
 * is not cached but read from SDL on each request.
 */
#include "platform/render/window.h"

#include <cstdlib>

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>

#include <cstring>

#include "platform/system/log.h"

namespace skarveld {

struct Window::State {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool offscreen = false;
    bool minimized = false;
    bool focused = true;
    std::function<void(const void*)> eventListener;
    std::function<void(bool)> focusListener;
};

namespace {

constexpr const char* kHeadlessHint = " (run with --headless to play without a window)";

}  // namespace

// Until the Window exists no destructor cleans up, so each failure after SDL_InitSubSystem has
// succeeded must release by hand what was made so far.
std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<Window> {
        if (error) *error = why + kHeadlessHint;
        return nullptr;
    };
    // A variable that is set but empty counts as missing.
    auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    // With no display named at all there is nothing to try, and probing the display systems anyway
    // only prints their own complaints before failing.
    if (!options.offscreen && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) return fail("no display to open a window on");
    // The hint wins over the environment, so a test's context never tries a display.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, options.offscreen ? "offscreen" : "");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(std::string("cannot open a display: ") + SDL_GetError());
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool displayless = driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (!options.offscreen && displayless) {
        // Without a display SDL falls back to drawing nowhere; a player would see nothing.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail("no display to open a window on");
    }
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (options.offscreen) flags |= SDL_WINDOW_HIDDEN;
    // Sizes below 1 are raised to 1: a request for 0 by 720 opens as 1 by 720.
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          std::max(1, options.width), std::max(1, options.height), flags);
    if (window == nullptr) {
        // SDL's message is copied first, because the clean-up calls below may replace it.
        std::string why = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail(why);
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        std::string why = std::string("no OpenGL ES 3.0 context: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail(why);
    }
    // The context must be current before Describe runs below, as glGetString reads from the
    // current context.
    SDL_GL_MakeCurrent(window, context);
    SDL_GL_SetSwapInterval(0);  // the app throttles to its own frame-rate target
    auto state = std::make_unique<State>();
    state->window = window;
    state->context = context;
    state->offscreen = options.offscreen;
    // The constructor is private, which rules out std::make_unique here.
    auto opened = std::unique_ptr<Window>(new Window(std::move(state)));
    Log::Info("window {}x{} on {}: {}", opened->Width(), opened->Height(), driver ? driver : "?", opened->Describe());
    return opened;
}

Window::Window(std::unique_ptr<State> state) : state_(std::move(state)) {}

// The context is released before its window, and the window before the video subsystem that both
// depend on.
Window::~Window() {
    SDL_GL_MakeCurrent(state_->window, nullptr);
    SDL_GL_DeleteContext(state_->context);
    SDL_DestroyWindow(state_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Asks for pixels rather than window units; on a high-DPI display a window 1280 units wide may be
// 2560 pixels wide.
int Window::Width() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(state_->window, &w, &h);
    return w;
}

int Window::Height() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(state_->window, &w, &h);
    return h;
}

// A window with no drawable area counts as minimised even when no minimise event has come.
bool Window::Minimized() const { return state_->minimized || Width() <= 0 || Height() <= 0; }
bool Window::Focused() const { return state_->focused; }
bool Window::Offscreen() const { return state_->offscreen; }

void Window::SetFullScreen(bool fullScreen) {
    SDL_SetWindowFullscreen(state_->window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::Resize(int width, int height) {
    SDL_SetWindowSize(state_->window, std::max(1, width), std::max(1, height));
}

bool Window::HandleEvent(const void* raw) {
    const auto& event = *static_cast<const SDL_Event*>(raw);
    bool open = true;
    if (event.type == SDL_QUIT) open = false;
    if (event.type == SDL_WINDOWEVENT) {
        switch (event.window.event) {
            case SDL_WINDOWEVENT_MINIMIZED: state_->minimized = true; break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN: state_->minimized = false; break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
            case SDL_WINDOWEVENT_FOCUS_LOST: {
                const bool focused = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                // The listener hears only real changes, and it runs before the flag is stored, so
                // Focused() called from inside it still gives the old state.
                if (focused != state_->focused && state_->focusListener) state_->focusListener(focused);
                state_->focused = focused;
                break;
            }
            case SDL_WINDOWEVENT_CLOSE: open = false; break;
            default: break;
        }
    }
    // The raw event is passed on after the window's own state is updated, including an event that
    // asks to close.
    if (state_->eventListener) state_->eventListener(raw);
    return open;
}

// HandleEvent stands left of the && so that it runs for each event; a close request in mid-queue
// does not keep later events from the listeners, and the result stays false.
bool Window::PumpEvents() {
    bool open = true;
    SDL_Event event;
    while (SDL_PollEvent(&event)) open = HandleEvent(&event) && open;
    return open;
}

void Window::SetEventListener(std::function<void(const void*)> listener) {
    state_->eventListener = std::move(listener);
}
void Window::SetFocusListener(std::function<void(bool)> listener) { state_->focusListener = std::move(listener); }
void Window::MakeCurrent() { SDL_GL_MakeCurrent(state_->window, state_->context); }
void Window::SwapBuffers() { SDL_GL_SwapWindow(state_->window); }

// Needs the context to be current on this thread; a string that GL does not give shows as "?".
std::string Window::Describe() const {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string(version ? version : "?") + ", " + (renderer ? renderer : "?");
}

}  // namespace skarveld
