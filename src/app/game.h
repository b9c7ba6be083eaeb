#pragma once

namespace skarveld {
/// Parses the command line, makes the engine and runs the game until it quits; the exit code.
int RunGame(int argc, char** argv);
}  // namespace skarveld
