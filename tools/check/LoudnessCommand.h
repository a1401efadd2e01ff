#pragma once

namespace check {

// soundboard-check loudness [--json] [-j N] [target options] FILE|DIR...: the loudness figures of
// each clip, one line a clip on standard output (docs/checker.md). argv[0] is "loudness". Gives
// the exit status: 0 all measured, 1 a clip that could not be, 2 a usage error.
int runLoudnessCommand(int argc, char** argv);

}  // namespace check
