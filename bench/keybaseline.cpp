// The key-to-screen floor of the toolkit, for bench/keylatency.sh: a bare Qt
// Widgets window of the calculator's size that, at every key press, shows a
// new number in a rectangle the size of the calculator's number label, the
// same redraw the calculator makes for a digit, and does nothing else.
#include <QApplication>
#include <QPainter>
#include <QWidget>

namespace {

class KeyWindow : public QWidget {
  public:
    KeyWindow() { setFixedSize(320, 521); }

  protected:
    void keyPressEvent(QKeyEvent*) override {
        ++presses_;
        update(kLabel);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0, 128, 128));
        painter.drawText(kLabel, Qt::AlignLeft | Qt::AlignTop, QString::number(presses_));
    }

  private:
    static constexpr QRect kLabel{38, 36, 259, 60};
    int presses_ = 0;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    KeyWindow window;
    window.show();
    return app.exec();
}
