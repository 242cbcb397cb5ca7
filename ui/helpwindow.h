// The help window: a fixed text that explains the keyboard controls. It is
// owned by the main window (in front of it, no taskbar entry of its own,
// minimised with it) and destroyed when it is closed. It holds no calculator
// data: the main window keeps the flag that says one is open and clears it
// when closing() comes.
#pragma once

#include <QStringList>
#include <QWidget>

class QPlainTextEdit;

class HelpWindow : public QWidget {
    Q_OBJECT

  public:
    explicit HelpWindow(QWidget* owner);

    // The 21 lines of the help text.
    static const QStringList& lines();

  signals:
    // The window is being closed by the user and will be destroyed.
    void closing();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void setUpWindow();
    void createMemo();

    QPlainTextEdit* memo_ = nullptr;
};
