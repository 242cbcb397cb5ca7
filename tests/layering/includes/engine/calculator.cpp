// Stand-in: climbs out of the engine into the window.
#include "../ui/mainwindow.h"
