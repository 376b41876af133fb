#pragma once
// Interning an X atom by name, for the few EWMH properties the capture reads or sets.

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace capture {

// XCB_ATOM_NONE when the server does not answer, or, with onlyIfExists, when no client has
// interned the name yet (then no window can carry the property either).
inline xcb_atom_t internAtom(xcb_connection_t* c, const char* name, bool onlyIfExists)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c,
        xcb_intern_atom(
            c, onlyIfExists ? 1 : 0, static_cast<std::uint16_t>(std::strlen(name)), name),
        nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t { XCB_ATOM_NONE };
    std::free(reply);
    return atom;
}

} // namespace capture
