#pragma once
/// The game's desktop window with its OpenGL ES 3.0 context, or a context without any display for
/// tests and screenshots.

#include <functional>
#include <memory>
#include <string>

namespace skarveld {

struct WindowOptions {
    std::string title = "Skarveld";
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    /// Draws without a display (no window shows); what tests and screenshot runs use.
    bool offscreen = false;
};

class Window {
public:
    /// Opens the window, or returns nullptr with `error` holding one line for the player.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// The drawable size in pixels.
    int Width() const;
    int Height() const;
    bool Minimized() const;
    bool Focused() const;
    bool Offscreen() const;
    void SetFullScreen(bool fullScreen);
    /// Resizes the window (and, offscreen, the surface drawn to).
    void Resize(int width, int height);

    /// Handles the pending window events: size, minimise, focus, close. Every event is also handed
    /// to the listener (an `SDL_Event`, opaque here) so that input can read the same queue.
    /// Returns false once the player asked to close the window.
    bool PumpEvents();
    /// The same for one event read elsewhere (an `SDL_Event`); false when it asks to close.
    bool HandleEvent(const void* event);
    void SetEventListener(std::function<void(const void* event)> listener);
    /// Called with the new focus state when it changes.
    void SetFocusListener(std::function<void(bool focused)> listener);

    void MakeCurrent();
    void SwapBuffers();
    /// The GL context's version and renderer, for the log.
    std::string Describe() const;

private:
    struct State;
    explicit Window(std::unique_ptr<State> state);
    std::unique_ptr<State> state_;
};

}  // namespace skarveld
