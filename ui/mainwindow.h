// The main window: the picture of a pocket calculator with invisible key areas
// over its painted keys, the display labels and the memory dot. It owns the
// calculator engine and keeps no calculator state of its own: a click or a key
// press goes to the engine, and afterwards the display is drawn from what the
// engine holds. A fault raised by the engine is shown in the error box, after
// the display has been brought up to date.
#pragma once

#include "engine/calculator.h"

#include <QIcon>
#include <QPointer>
#include <QWidget>

#include <cstdint>

class HelpWindow;
class LabelControl;
class ShapeControl;

class MainWindow : public QWidget {
    Q_OBJECT

  public:
    explicit MainWindow(QWidget* parent = nullptr);

    const calc::Calculator& calculator() const { return calculator_; }
    // The open help window, if any.
    HelpWindow* helpWindow() const;

    // Shows the window for the first time, centred on the desktop.
    void showCentred();

    // A key of the calculator, pressed by a click or from the keyboard. Returns
    // false when the engine raised a fault (shown in the error box by then).
    bool press(calc::Key key);
    // The keyboard map: true when the key is one of the calculator's and has
    // been used up.
    bool FormShortCut(std::uint16_t virtualKey);
    // A click on the help area: opens the help window unless one is open.
    void Label1Click();

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void setUpWindow();
    void createControls();
    void createKeyAreas();
    void createHelpArea();
    void centreOnDesktop();
    void loadFonts();
    void refresh();
    void showFault(const QString& text);

    calc::Calculator calculator_;
    LabelControl* LZ_ = nullptr;
    LabelControl* LP_ = nullptr;
    LabelControl* LPZ_ = nullptr;
    ShapeControl* Shape1_ = nullptr;
    QPointer<HelpWindow> help_;
    QIcon okIcon_; // the error box's OK icon, drawn once for every box
    bool framePending_ = false;
    bool fontsLoaded_ = false;
};
