#pragma once
// The eight settings of the main menu: where each stands, its label, its help line and how Enter
// edits it.

#include <array>
#include <string_view>

enum class ItemKind { directory, security, lines, minutes, colours, personality, dictionaries, swap };

struct MenuItem {
    ItemKind kind;
    int row;
    std::string_view label;
    std::string_view help;
    int entry_width; // the text and number entries; 0 for the pop-up menus
};

constexpr int label_column = 7;
constexpr int item_count = 8;

constexpr std::array<MenuItem, item_count> menu_items = {{
    {ItemKind::directory, 12, "Directory of external files :",
     "Directory containing SCRIVLET.MAC, SCRIVLET.DIC, *.TAG, ect.", 40},
    {ItemKind::security, 13, "Sysop security level (1-65535) :",
     "Enter user security level suffient to access sysop commands", 5},
    {ItemKind::lines, 14, "Max number of lines allowed per message (max=500) :",
     "Enter the maximum number of lines allowed per message", 4},
    {ItemKind::minutes, 15, "Number of minutes of inactivity before timeout :",
     "Enter the maximum amount of idle time before forced logout", 4},
    {ItemKind::colours, 16, "Color Setup...", "Select colors to use within Scrivlet", 0},
    {ItemKind::personality, 17, "Personality to use for door info bar...",
     "Select personality or style to use for door status bar", 0},
    {ItemKind::dictionaries, 18, "Allow user dictionaries...",
     "Allow users to add words to their personal dictionaries", 0},
    {ItemKind::swap, 19, "Memory swap method...",
     "When shelling to DOS; Use EMS, DISK, or no swapping", 0},
}};

// The value stands one blank after the label.
constexpr int value_column(const MenuItem& item)
{
    return label_column + static_cast<int>(item.label.size()) + 1;
}
