// The game executable: tova [GAME_DIR] runs the game in that folder (default: the current one).
#include "app/entry.h"

int main(int argc, char** argv) { return tova::RunEntry(argc, argv, TOVA_VERSION); }
