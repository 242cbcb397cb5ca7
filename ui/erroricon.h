// The error box's icon drawn at the screen's own resolution. The style's
// critical icon is a single 32-pixel picture, which Qt enlarges, blurred, on a
// screen with scaling; this draws the same sign (a white cross on a red disc)
// for the exact device pixel ratio of the box, and puts it in place of the
// style's picture. The box keeps its critical icon type, which assistive
// technology reports.
#pragma once

#include <QPixmap>

class QMessageBox;

// The sign, `size` layout pixels across, at device pixel ratio `ratio`.
QPixmap drawErrorIcon(int size, qreal ratio);

// Shows the sign in `box` at device pixel ratio `ratio`.
void sharpenErrorIcon(QMessageBox& box, qreal ratio);
