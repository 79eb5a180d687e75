// The engine's name for an SDL key, by its position on the keyboard.
#pragma once

#include <SDL2/SDL_scancode.h>

namespace eng {

// Null for keys the engine has no name for.
const char* engineKeyName(SDL_Scancode code);

}  // namespace eng
