/*
 * Builds the cell pictures in memory without touching the screen. An ImageBuilder is opened on
 * 1-based screen corners, drawn on in 0-based coordinates from the box's own corner, and emptied
 * by take. Later drawing overwrites earlier cells, so titles in an edge must follow the frame. The
 * pick-list layouts are also used by the menu code, which finds the entries to highlight by the
 * same rows and columns.
 */
#include "config/screen_images.h"

#include "config/menu_items.h"
#include "config/screen_colours.h"

namespace {

struct FrameCharacters {
    uint8_t top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
};

constexpr FrameCharacters double_frame = {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};
constexpr FrameCharacters single_frame = {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
constexpr uint8_t title_left_edge = 0xB4;  // ┤
constexpr uint8_t title_right_edge = 0xC3; // ├

constexpr std::string_view title_text = "Setup For Scrivlet v2.00";
constexpr std::string_view notice_text = "ESC saves and leaves. Idle time is counted in seconds.";

// Drawing on an image, in coordinates 0-based from its top left cell.
class ImageBuilder {
public:
    // Both corners are inclusive, hence the + 1: columns 10 to 72 make 63 cells.
    ImageBuilder(int left, int top, int right, int bottom, Cell fill)
        : image_{left, top, right, bottom,
                 CellRect(static_cast<size_t>((right - left + 1) * (bottom - top + 1)), fill)}
    {
    }
    int width() const { return image_.right - image_.left + 1; }
    int height() const { return image_.bottom - image_.top + 1; }
    // Cells lie row by row: in a box 63 wide, x 19 on row 1 is index 82. Callers must keep x below
    // width() and y below height(), as positions are not clipped.
    void put(int x, int y, Cell cell) { image_.cells[static_cast<size_t>(y * width() + x)] = cell; }
    void text(int x, int y, std::string_view text, uint8_t attribute)
    {
        for (const char c : text)
            put(x++, y, Cell{static_cast<uint8_t>(c), attribute});
    }
    // A frame around the box of width w and height h at the top left.
    void frame(int w, int h, const FrameCharacters& f, uint8_t attribute)
    {
        // The edges leave out the corners, which get their own characters below. A frame one
        // smaller than the image each way leaves room for the shadow.
        for (int x = 1; x < w - 1; ++x) {
            put(x, 0, Cell{f.horizontal, attribute});
            put(x, h - 1, Cell{f.horizontal, attribute});
        }
        for (int y = 1; y < h - 1; ++y) {
            put(0, y, Cell{f.vertical, attribute});
            put(w - 1, y, Cell{f.vertical, attribute});
        }
        put(0, 0, Cell{f.top_left, attribute});
        put(w - 1, 0, Cell{f.top_right, attribute});
        put(0, h - 1, Cell{f.bottom_left, attribute});
        put(w - 1, h - 1, Cell{f.bottom_right, attribute});
    }
    // The last column and row are the shadow, one cell off the box: their first cells show the
    // background pattern, the rest the shade in grey on black.
    void shadow()
    {
        for (int y = 0; y < height(); ++y)
            put(width() - 1, y, Cell{shade_character, y == 0 ? colour::background : colour::shadow});
        for (int x = 0; x < width(); ++x)
            put(x, height() - 1, Cell{shade_character, x == 0 ? colour::background : colour::shadow});
    }
    // A title set into the top edge between the two T pieces, centred.
    void edge_title(std::string_view title, uint8_t frame_attribute, uint8_t title_attribute)
    {
        // The 2 is for the T pieces. " Color Menu " has 12 characters in a box 39 wide, so x is 25
        // / 2 = 12: left piece at 12, text at 13 to 24, right piece at 25.
        const int x = (width() - static_cast<int>(title.size()) - 2) / 2;
        put(x, 0, Cell{title_left_edge, frame_attribute});
        text(x + 1, 0, title, title_attribute);
        put(x + 1 + static_cast<int>(title.size()), 0, Cell{title_right_edge, frame_attribute});
    }
    // Moves the cells out, so it must be the last call on a builder.
    ScreenImage take() { return std::move(image_); }

private:
    ScreenImage image_;
};

// Pop-ups have no shadow, so the frame fills the whole rectangle.
ImageBuilder popup_box(int left, int top, int right, int bottom)
{
    ImageBuilder box(left, top, right, bottom, Cell{' ', colour::popup});
    box.frame(box.width(), box.height(), single_frame, colour::popup);
    return box;
}

} // namespace

ScreenImage background_image()
{
    return ImageBuilder(1, 1, screen_width, screen_height, Cell{shade_character, colour::background})
        .take();
}

ScreenImage title_box_image()
{
    ImageBuilder box(10, 2, 72, 6, Cell{' ', colour::value});
    // The last column belongs to the shadow, so text is centred in 62 columns, not 63: the
    // 54-character notice starts at (62 - 54) / 2 = 4, screen column 14.
    const int box_width = box.width() - 1;
    box.frame(box_width, box.height() - 1, double_frame, colour::box_frame);
    box.text(29 - 10, 1, title_text, colour::label);
    box.text((box_width - static_cast<int>(notice_text.size())) / 2, 2, notice_text, colour::value);
    box.shadow();
    return box.take();
}

ScreenImage main_menu_image()
{
    ImageBuilder box(4, 10, 78, 23, Cell{' ', colour::value});
    box.frame(box.width() - 1, box.height() - 1, double_frame, colour::box_frame);
    box.text(34 - 4, 0, "- Setup Menu -", colour::label);
    for (const MenuItem& item : menu_items) {
        // The picture has its own spelling of the security label; the label table's text
        // replaces it once the highlight has been on that item.
        const std::string_view label =
            item.kind == ItemKind::security ? "Sysop Security Level (1-65535) :" : item.label;
        // Subtracting the box's corner turns screen positions into box positions: column 7 is x 3,
        // row 12 is y 2.
        box.text(label_column - 4, item.row - 10, label, colour::label);
    }
    box.shadow();
    return box.take();
}

ScreenImage colour_box_image()
{
    ImageBuilder box = popup_box(20, 14, 58, 19);
    box.edge_title(" Color Menu ", colour::popup, colour::popup_title);
    return box.take();
}

PickMenuLayout personality_menu_layout()
{
    // The menu stores the index of the chosen entry in the record, so reordering entries would
    // change what existing files mean. The padding to 18 characters gives the highlight bar one
    // length.
    return {29, 13, 50, 19, " Personality Menu ", 31, 15,
            {"Scrivlet Default  ", "PC-Board          ", "RemoteAccess (2.x)", "WildCat           "}};
}

PickMenuLayout dictionary_menu_layout()
{
    // Here the index is not the value: the menu stores 1 for entry 0 and 0 for entry 1.
    return {27, 14, 51, 18, " User Dictionaries ", 29, 16,
            {"Yes                  ", "No                   "}};
}

PickMenuLayout swap_menu_layout()
{
    // The index is the stored value again. The entries fill rows 15 to 17 right above the bottom
    // edge, so one more needs a lower bottom.
    return {31, 13, 47, 18, " Swap Menu ", 33, 15, {"EMS Memory   ", "Disk         ", "No Swapping  "}};
}

ScreenImage pick_menu_image(const PickMenuLayout& layout)
{
    ImageBuilder box = popup_box(layout.left, layout.top, layout.right, layout.bottom);
    box.edge_title(layout.title, colour::popup, colour::popup_title);
    int row = layout.first_entry_row;
    for (const std::string_view entry : layout.entries)
        box.text(layout.entry_column - layout.left, row++ - layout.top, entry, colour::popup);
    return box.take();
}
