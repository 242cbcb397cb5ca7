// Stand-in: climbs only within the engine.
#include "../calculator.h"
#include <vector>
