// The calculator's entry point; everything else is in runCalculator.
#include "app/application.h"

int main(int, char** argv) {
    return runCalculator(argv[0]);
}
