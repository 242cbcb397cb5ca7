// Where the main window first appears: centred on the desktop that spans all
// monitors, by its outer size (frame and title bar included), never left of or
// above the desktop's edges.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

QPoint centredOnDesktop(const QRect& desktop, const QSize& outerSize);
