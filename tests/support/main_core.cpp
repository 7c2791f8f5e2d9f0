/*
 * Entry point for test programs that run headless, without platform::TApplication.
 */
#include "support/fresh_settings.h"

int main(int argc, char** argv) { return RunTests(argc, argv, false); }
