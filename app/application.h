// The process: one application object, the main window centred on the
// desktop, one event loop until the main window closes. Command-line arguments
// are ignored, also those Qt would act on, so starting with arguments is the
// same as starting without.
#pragma once

// Runs the calculator; returns the exit status (0 for every orderly end).
int runCalculator(char* programName);
