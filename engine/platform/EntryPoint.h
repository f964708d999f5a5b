#pragma once
// Include in the file that defines main(), and nowhere else. On desktops this
// changes nothing; on phones SDL's activity calls the game's main() as
// SDL_main, which SDL_main.h arranges by renaming it.
#include <SDL_main.h>
