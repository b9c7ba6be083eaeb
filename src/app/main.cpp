/*
 * Passes the command line to the game and returns its exit code.
 */
#include "app/game.h"

int main(int argc, char** argv) { return skarveld::RunGame(argc, argv); }
