// The editor's own wiring, compiled from the program's main file without its
// main(), so the scenarios run the editor exactly as it is wired.
#define BF_EDITOR_WIRING_ONLY
#include "app/main.cpp"
