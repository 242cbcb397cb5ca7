// The start-up floor for the calculator: a bare Qt Widgets window with a
// 320 x 521 client area that shows the same 326 x 521 face picture, and
// nothing else. bench/startup.sh starts it alternately with the calculator.
#include "assets/resources.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace {

class PictureWindow : public QWidget {
  public:
    PictureWindow() : picture_(assets::facePicture()) { setFixedSize(320, 521); }

  protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawPixmap(0, 0, picture_); }

  private:
    QPixmap picture_;
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    PictureWindow window;
    window.show();
    return app.exec();
}
