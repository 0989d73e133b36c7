// The ANSI SGR sequences of the fifteen colours of the PC text-mode
// palette: 1 to 7 are the dark colours, drawn faint; 8 is dark grey, drawn
// as bold black; 9 to 15 are the bright colours, drawn bold. Each first
// resets every attribute. Slot 0 stays empty: colour 0 means no colour.
#pragma once

constexpr int colour_count = 15;

constexpr char colour_codes[colour_count + 1][10] = {
    "",
    "\033[0;34;2m",  // blue
    "\033[0;32;2m",  // green
    "\033[0;36;2m",  // cyan
    "\033[0;31;2m",  // red
    "\033[0;35;2m",  // magenta
    "\033[0;33;2m",  // brown
    "\033[0;37;2m",  // light grey
    "\033[0;30;1m",  // dark grey
    "\033[0;34;1m",  // light blue
    "\033[0;32;1m",  // light green
    "\033[0;36;1m",  // light cyan
    "\033[0;31;1m",  // light red
    "\033[0;35;1m",  // light magenta
    "\033[0;33;1m",  // yellow
    "\033[0;37;1m",  // white
};

constexpr char colour_reset[] = "\033[0m";
