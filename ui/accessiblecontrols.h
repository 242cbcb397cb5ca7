// What assistive technology sees of the painted face: each key area and the
// help area is a button named after its caption that can be pressed, each
// display label static text whose name is the text it shows.
#pragma once

// Registers the description once per process; safe to call again.
void installAccessibleControls();
