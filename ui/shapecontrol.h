// The memory dot: a filled red circle with a red outline one pixel wide,
// filling its square. The calculator shows it while its memory holds a value.
#pragma once

#include <QWidget>

class ShapeControl : public QWidget {
    Q_OBJECT

  public:
    ShapeControl(const QString& name, const QRect& rect, QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};
