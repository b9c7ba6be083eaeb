/*
 * Hands the command line on unchanged and exits with the tool's code.
 */
#include "localize_tool.h"

int main(int argc, char** argv) { return skarveld::RunLocalizeTool(argc, argv); }
