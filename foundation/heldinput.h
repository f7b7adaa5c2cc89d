#pragma once
// What the program holds down on its X display through the X test extension: keys by X key code and pointer
// buttons (1 left, 2 middle, 3 right). The input sink marks a key or button before its press goes out and clears it
// once its release has gone; the program's end lets go of what is left (a macro's key, a shortcut sent with its downs
// only), and so does a crash, whose handler reads the table without allocating or locking (lock-free atomics) and
// hands it to the crash window's program, which lets go of each on its own connection to the display: the X server
// keeps a key pressed through the test extension down after the client that pressed it has gone.

#include <cstddef>

namespace HeldInput {

// The key codes X has (8 to 255) and the buttons that stay down between a press and a release.
constexpr unsigned kKeyCodes = 256;
constexpr unsigned kButtons = 3;

void SetKey(unsigned keycode, bool down);
void SetButton(unsigned button, bool down);

// What is held, as a text the crash window's program reads: "k<key code>" and "b<button>", separated by ','
// ("k64,k50,b1"); empty when nothing is. Cut to `size` - 1 characters, NUL-ended; answers its length. Only
// async-signal-safe steps: a crash handler calls it.
size_t List(char* text, size_t size);

// Reads such a text: calls key(code) and button(number) for each entry in order; entries out of range or not of
// that form are passed over.
void ForEachListed(const char* text, void (*key)(unsigned, void*), void (*button)(unsigned, void*), void* context);

} // namespace HeldInput
