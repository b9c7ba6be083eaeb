#pragma once
/// The localization authoring command: word-table exchange as CSV, the offered and default
/// languages, the translation service's key and options, machine translation of missing words,
/// and the game's built-in words.

namespace skarveld {

/// Runs one command line; the exit code (0 done, 1 failed, 2 bad command line).
int RunLocalizeTool(int argc, char** argv);

}  // namespace skarveld
