// The usage text. It is the format of its write, filled with the version
// label, so no "%" may stand in it but the one "%s". It ends right after
// the last full stop, with no line end.
#pragma once

constexpr char version_label[] = "OS/2 version 1";

constexpr char usage_format[] =
    "\n"
    "Morvalet\t(%s)\n"
    "Written by the Morvalet authors.\n"
    "To get in touch, see the README that comes with the program.\n"
    "\n"
    "The jokes were written for this program by its authors;\n"
    "none of them is borrowed.\n"
    "\n"
    "USAGE:\tMorvalet [c]\tWhere c is a color value between 1 and 15.\n"
    "\t\t\tYour terminal must be capable of understanding ANSI\n"
    "\t\t\tescape sequences to use this option.";
