// Hands every key press in the calculator's windows to the main window's
// short-cut handler before any control sees it, also while the help window is
// active; a key the handler takes is used up, any other goes its ordinary way.
// Nothing reaches the handler while a modal box (the error box) is open.
#pragma once

#include <QObject>

class MainWindow;
class QKeyEvent;

class ShortCutFilter : public QObject {
    Q_OBJECT

  public:
    explicit ShortCutFilter(MainWindow* mainWindow);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    bool isFirstReceiver(QObject* watched) const;

    MainWindow* mainWindow_;
};
