// The start scene: the first frame function. It loads the documents the system
// file names and installs the first screen's entry function.
#pragma once

namespace bf {

void startScene();

// A plain screen for a program whose first screen is not wired: clears the
// planes and composes them with the frame-rate face.
void enterPlainScreen();

}  // namespace bf
