// The face picture, drawn at its natural size from the top-left corner. The
// picture is never redrawn by the program; only what lies over it changes. It
// is taken at the device pixel ratio the window is painted at, and taken
// anew when that changes (the window moved to a screen with another scale).
#pragma once

#include <QPixmap>
#include <QWidget>

class PictureControl : public QWidget {
    Q_OBJECT

  public:
    // The picture for a device pixel ratio, with that ratio set on it.
    using PictureSource = QPixmap (*)(qreal ratio);

    // OPAQUE: every picture SOURCE gives covers its rectangle, so what lies
    // below is never painted, not even before the first picture is taken.
    PictureControl(const QString& name, PictureSource source, bool opaque, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    PictureSource source_;
    QPixmap picture_;
};
