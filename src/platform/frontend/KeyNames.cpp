/*
 * Finds the engine's name for an SDL scancode: letters, digits and function keys by arithmetic on
 * their scancode ranges, other keys from a table. As scancodes stand for positions, the key that
 * types A on a French AZERTY keyboard is named "Q".
 */
#include "platform/frontend/KeyNames.h"

#include <string>

namespace eng {

namespace {

struct NamedKey {
  SDL_Scancode code;
  const char* name;
};

// Return and the keypad's Enter share one name, so the engine cannot tell them apart.
constexpr NamedKey kNamed[] = {
    {SDL_SCANCODE_ESCAPE, "Escape"},       {SDL_SCANCODE_SPACE, "Space"},
    {SDL_SCANCODE_RETURN, "Enter"},        {SDL_SCANCODE_KP_ENTER, "Enter"},
    {SDL_SCANCODE_TAB, "Tab"},             {SDL_SCANCODE_BACKSPACE, "Backspace"},
    {SDL_SCANCODE_DELETE, "Delete"},       {SDL_SCANCODE_INSERT, "Insert"},
    {SDL_SCANCODE_HOME, "Home"},           {SDL_SCANCODE_END, "End"},
    {SDL_SCANCODE_PAGEUP, "PageUp"},       {SDL_SCANCODE_PAGEDOWN, "PageDown"},
    {SDL_SCANCODE_UP, "Up"},               {SDL_SCANCODE_DOWN, "Down"},
    {SDL_SCANCODE_LEFT, "Left"},           {SDL_SCANCODE_RIGHT, "Right"},
    {SDL_SCANCODE_LSHIFT, "LeftShift"},    {SDL_SCANCODE_RSHIFT, "RightShift"},
    {SDL_SCANCODE_LCTRL, "LeftControl"},   {SDL_SCANCODE_RCTRL, "RightControl"},
    {SDL_SCANCODE_LALT, "LeftAlt"},        {SDL_SCANCODE_RALT, "RightAlt"},
    {SDL_SCANCODE_GRAVE, "Backquote"},     {SDL_SCANCODE_MINUS, "Minus"},
    {SDL_SCANCODE_EQUALS, "Equals"},       {SDL_SCANCODE_COMMA, "Comma"},
    {SDL_SCANCODE_PERIOD, "Period"},       {SDL_SCANCODE_SLASH, "Slash"},
    {SDL_SCANCODE_SEMICOLON, "Semicolon"}, {SDL_SCANCODE_APOSTROPHE, "Quote"},
    {SDL_SCANCODE_LEFTBRACKET, "LeftBracket"}, {SDL_SCANCODE_RIGHTBRACKET, "RightBracket"},
    {SDL_SCANCODE_BACKSLASH, "Backslash"},
};

// Letters, digits and function keys by their place in SDL's scancode order.
const std::string* rangeName(SDL_Scancode code) {
  // Built on the first call and kept until the program ends, which is what lets engineKeyName hand
  // out pointers into these strings.
  static const auto names = [] {
    struct Names {
      std::string letters[26], digits[10], functions[12];
    } n;
    for (int i = 0; i < 26; ++i) n.letters[i] = std::string(1, static_cast<char>('A' + i));
    for (int i = 0; i < 10; ++i) n.digits[i] = std::string(1, static_cast<char>('0' + i));
    for (int i = 0; i < 12; ++i) n.functions[i] = "F" + std::to_string(i + 1);
    return n;
  }();
  // Relies on SDL numbering A to Z without gaps: SDL_SCANCODE_C is 2 past A and gives letters[2],
  // "C".
  if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z) return &names.letters[code - SDL_SCANCODE_A];
  // SDL orders the digit row 1..9 then 0.
  if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9) return &names.digits[code - SDL_SCANCODE_1 + 1];
  // The digits are stored by value, hence the + 1 above: SDL_SCANCODE_3 is 2 past SDL_SCANCODE_1
  // and gives digits[3].
  if (code == SDL_SCANCODE_0) return &names.digits[0];
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12) return &names.functions[code - SDL_SCANCODE_F1];
  return nullptr;
}

}  // namespace

// The name belongs to the tables here: callers must not free it, and may keep the pointer.
const char* engineKeyName(SDL_Scancode code) {
  if (const std::string* n = rangeName(code)) return n->c_str();
  for (const NamedKey& k : kNamed)
    if (k.code == code) return k.name;
  return nullptr;
}

}  // namespace eng
