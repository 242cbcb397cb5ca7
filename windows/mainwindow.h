// The main window: the picture of a pocket calculator with invisible key areas
// over its painted keys, the display labels and the memory dot, drawn with
// GDI at the window's own resolution. It is the Win32 side of a
// shell::Session, which owns the engine and decides what a click or a key
// press does: the window hands its events to the session and carries out what
// the session asks of it (draw the display, show the error box, open the help
// window, close). It keeps no calculator state, only what it has drawn.
#pragma once

#include "engine/display.h"
#include "shell/session.h"
#include "windows/controlwindows.h"
#include "windows/helpwindow.h"

#include <windows.h>

namespace calc::win {

class MainWindow final : private shell::WindowShell, private HelpWindowOwner {
  public:
    explicit MainWindow(HINSTANCE instance);
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    // Creates the window and shows it, centred on the desktop, as `show` asks.
    bool create(int show);
    // A message taken from the queue, before it is translated and dispatched:
    // true when it was a key-down of one of the program's windows that the
    // keyboard map used up.
    bool keyDown(const MSG& message);

  private:
    static LRESULT CALLBACK proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

    void applyResolution(UINT dpi);
    void createFonts();
    void centreOnDesktop();
    RECT measureLPZ(const std::u16string& text) const;

    void paint();
    void drawDisplay(HDC dc) const;

    void mouse(UINT message, POINT point);
    bool setCursor() const;

    // What the session asks of the window.
    void showDisplay(const Display& display) override;
    void showErrorBox(const shell::ErrorBox& box) override;
    void closeMainWindow() override;
    void openHelpWindow() override;

    void helpWindowClosing() override;
    void helpWindowDestroyed() override;

    HINSTANCE instance_;
    shell::Session session_;
    HWND window_ = nullptr;
    HWND help_ = nullptr;
    UINT dpi_ = 96;
    HBITMAP face_ = nullptr;
    HFONT fontLZ_ = nullptr;
    HFONT fontLP_ = nullptr;
    HFONT fontLPZ_ = nullptr;
    ControlWindows controls_;
    Display shown_;
    RECT LPZ_{}; // LPZ's rectangle, sized to its text
    bool releasing_ = false;
};

} // namespace calc::win
