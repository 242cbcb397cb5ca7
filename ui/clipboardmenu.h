// Copy and paste on the main window. The keyboard map takes Ctrl+C for the
// power key, so copying uses the standard keys it leaves free: Ctrl+Insert
// copies the display and Shift+Insert pastes; a right click on the display
// panel (and only there: the key areas still raise nothing on a right click)
// opens a menu with the same two. Copy takes the number exactly as shown, its
// minus included; paste hands the clipboard's text to the session, which
// enters a number in place of the one being typed. Which texts paste, and
// what they show, is decided without Qt (input/pastekeys.h).
#pragma once

#include <QObject>
#include <QPoint>

class MainWindow;

class ClipboardMenu : public QObject {
    Q_OBJECT

  public:
    explicit ClipboardMenu(MainWindow* window);

    // On X11 the copied number becomes the primary selection too.
    void copy();
    // A text that is no number, or longer than an entry takes, pastes nothing.
    void paste();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void showMenu(const QPoint& globalPosition);

    MainWindow* window_;
};
