// The main window: the picture of a pocket calculator with invisible key areas
// over its painted keys, the display labels and the memory dot. It is the Qt
// side of a shell::Session, which owns the engine and decides what a click or a
// key press does: the window hands its events to the session and carries out
// what the session asks of it (draw the display, show the error box, open the
// help window, close). It keeps no calculator state of its own.
#pragma once

#include "shell/session.h"

#include <QIcon>
#include <QPointer>
#include <QWidget>

#include <cstdint>

class HelpWindow;
class LabelControl;
class ShapeControl;

class MainWindow : public QWidget, private calc::shell::WindowShell {
    Q_OBJECT

  public:
    explicit MainWindow(QWidget* parent = nullptr);

    const calc::Calculator& calculator() const { return session_.calculator(); }
    // The open help window, if any.
    HelpWindow* helpWindow() const;

    // Shows the window for the first time, centred on the desktop.
    void showCentred();

    // A key of the calculator, pressed by a click. Returns false when the
    // engine raised a fault (shown in the error box by then).
    bool press(calc::Key key) { return session_.press(key); }
    // A clipboard text pasted: true when it was a number and has been entered.
    bool paste(std::u16string_view text) { return session_.paste(text); }
    // The keyboard map: true when the key is one of the calculator's and has
    // been used up.
    bool FormShortCut(std::uint16_t virtualKey) { return session_.keyDown(virtualKey); }
    // A click on the help area: opens the help window unless one is open.
    void Label1Click() { session_.helpAreaClicked(); }

  protected:
    bool event(QEvent* event) override;
    // Every label passes its mouse events on to the window: the session
    // decides clicks over the whole face.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    void setUpWindow();
    void createControls();
    LabelControl* createArea(const char* name, int area);
    void createKeyAreas();
    void createHelpArea();
    void centreOnDesktop();
    void loadFonts();
    void passMouse(calc::shell::MouseEvent::Kind kind, const QMouseEvent& event);

    // What the session asks of the window.
    void showDisplay(const calc::Display& display) override;
    void showErrorBox(const calc::shell::ErrorBox& box) override;
    void closeMainWindow() override;
    void openHelpWindow() override;

    calc::shell::Session session_;
    LabelControl* LZ_ = nullptr;
    LabelControl* LP_ = nullptr;
    LabelControl* LPZ_ = nullptr;
    ShapeControl* Shape1_ = nullptr;
    QPointer<HelpWindow> help_;
    QIcon okIcon_; // the error box's OK icon, drawn once for every box
    bool framePending_ = false;
    bool fontsLoaded_ = false;
};
