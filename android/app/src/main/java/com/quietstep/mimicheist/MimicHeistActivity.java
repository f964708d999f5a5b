package com.quietstep.mimicheist;

import org.libsdl.app.SDLActivity;

/**
 * The game's activity: SDL's activity with the game's native libraries.
 * SDL loads them in this order and calls SDL_main in libmain.so, which is the
 * game's own main() (app/main.cpp, renamed by SDL_main.h).
 */
public class MimicHeistActivity extends SDLActivity {
    @Override
    protected String[] getLibraries() {
        return new String[] { "SDL2", "main" };
    }
}
