// The start-up floor for the calculator: a bare Qt Widgets window with a
// 320 x 521 client area that shows the same 326 x 521 face picture (the one
// made for the screen's device pixel ratio), and nothing else: the picture is
// a PNG resource, decoded at start-up, as a toolkit program would ordinarily
// hold it. bench/startup.sh starts it alternately with the calculator.
#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QWidget>

namespace {

QString facePng(qreal ratio) {
    if (ratio == 1) return QStringLiteral(":/baseline/face.png");
    return QStringLiteral(":/baseline/face@%1x.png").arg(ratio);
}

class PictureWindow : public QWidget {
  public:
    PictureWindow() {
        setFixedSize(320, 521);
        const qreal ratio = devicePixelRatioF(); // the picture made for the screen's scale
        picture_ = QPixmap(facePng(ratio));
        picture_.setDevicePixelRatio(ratio);
    }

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
