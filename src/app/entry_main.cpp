// The game executable: takes no options and runs the game in its current folder.
#include "app/entry.h"

int main() { return tova::RunEntry(); }
