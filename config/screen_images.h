#pragma once
// The prebuilt pictures of the configuration program: each a rectangle of cells that is copied
// onto the screen whole, with its frame, title, fixed labels and (for the two large boxes) a
// drop shadow already in it.

#include "config/text_screen.h"

#include <string_view>
#include <vector>

struct ScreenImage {
    int left; // where it goes on the screen, 1-based inclusive
    int top;
    int right;
    int bottom;
    CellRect cells;
};

// The 4000-byte background: every cell 0xB1 in 0x1F.
ScreenImage background_image();
// The title box at columns 10-72, rows 2-6.
ScreenImage title_box_image();
// The main menu box at columns 4-78, rows 10-23 with the eight labels.
ScreenImage main_menu_image();
// The colour menu's frame at columns 20-58, rows 14-19 (the samples are drawn on it).
ScreenImage colour_box_image();

// A pick-list menu: its place, title and entries.
struct PickMenuLayout {
    int left;
    int top;
    int right;
    int bottom;
    std::string_view title;
    int entry_column;
    int first_entry_row;
    std::vector<std::string_view> entries;
};

PickMenuLayout personality_menu_layout();
PickMenuLayout dictionary_menu_layout();
PickMenuLayout swap_menu_layout();
// The box of a pick-list menu: a single-line frame, the title in the top edge, the entries.
ScreenImage pick_menu_image(const PickMenuLayout& layout);
