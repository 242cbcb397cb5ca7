// The memory dot: a filled circle with an outline one pixel wide, both in the
// layout's dot colour (red), filling its square. The calculator shows it
// while its memory holds a value.
#pragma once

#include <QWidget>

class ShapeControl : public QWidget {
    Q_OBJECT

  public:
    ShapeControl(const QString& name, const QRect& rect, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};
