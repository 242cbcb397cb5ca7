// The face picture, drawn at its natural size from the top-left corner. The
// picture is never redrawn by the program; only what lies over it changes.
#pragma once

#include <QPixmap>
#include <QWidget>

class PictureControl : public QWidget {
    Q_OBJECT

  public:
    PictureControl(const QString& name, const QPixmap& picture, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPixmap picture_;
};
