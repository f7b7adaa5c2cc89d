#include "foundation/heldinput.h"

#include <atomic>
#include <cstdint>

namespace HeldInput {
namespace {
constexpr unsigned kWordBits = 64;
std::atomic<std::uint64_t> g_keys[kKeyCodes / kWordBits];
std::atomic<std::uint32_t> g_buttons{0};
static_assert(std::atomic<std::uint64_t>::is_always_lock_free, "a crash handler reads the table");

void Mark(std::atomic<std::uint64_t>& word, std::uint64_t bit, bool down) {
    if (down)
        word.fetch_or(bit);
    else
        word.fetch_and(~bit);
}

// Appends ",<kind><number>" (no comma first) and answers the new length; an entry that does not fit whole, with
// the NUL after it, is left out: a cut one would name another key.
size_t AppendEntry(char* out, size_t size, size_t len, char kind, unsigned number) {
    char entry[8];
    size_t n = 0;
    if (len > 0)
        entry[n++] = ',';
    entry[n++] = kind;
    char digits[4];
    int d = 0;
    do {
        digits[d++] = char('0' + number % 10);
        number /= 10;
    } while (number && d < 3);
    while (d > 0)
        entry[n++] = digits[--d];
    if (len + n + 1 > size)
        return len;
    for (size_t i = 0; i < n; ++i)
        out[len++] = entry[i];
    return len;
}
bool KeyHeld(unsigned keycode) {
    return (g_keys[keycode / kWordBits].load() >> (keycode % kWordBits)) & 1;
}

bool ButtonHeld(unsigned button) {
    return (g_buttons.load() >> (button - 1)) & 1;
}
} // namespace

void SetKey(unsigned keycode, bool down) {
    if (keycode < kKeyCodes)
        Mark(g_keys[keycode / kWordBits], std::uint64_t(1) << (keycode % kWordBits), down);
}

void SetButton(unsigned button, bool down) {
    if (button < 1 || button > kButtons)
        return;
    const std::uint32_t bit = 1u << (button - 1);
    if (down)
        g_buttons.fetch_or(bit);
    else
        g_buttons.fetch_and(~bit);
}

size_t List(char* text, size_t size) {
    if (!text || size == 0)
        return 0;
    size_t len = 0;
    for (unsigned code = 0; code < kKeyCodes; ++code) {
        if (KeyHeld(code))
            len = AppendEntry(text, size, len, 'k', code);
    }
    for (unsigned button = 1; button <= kButtons; ++button) {
        if (ButtonHeld(button))
            len = AppendEntry(text, size, len, 'b', button);
    }
    text[len] = 0;
    return len;
}

void ForEachListed(const char* text, void (*key)(unsigned, void*), void (*button)(unsigned, void*), void* context) {
    while (text && *text) {
        const char kind = *text++;
        unsigned number = 0;
        int digits = 0;
        while (*text >= '0' && *text <= '9' && digits < 4) {
            number = number * 10 + unsigned(*text++ - '0');
            ++digits;
        }
        const bool whole = digits > 0 && (*text == ',' || *text == 0);
        if (whole && kind == 'k' && number < kKeyCodes)
            key(number, context);
        else if (whole && kind == 'b' && number >= 1 && number <= kButtons)
            button(number, context);
        while (*text && *text != ',')
            ++text;
        if (*text == ',')
            ++text;
    }
}

} // namespace HeldInput
