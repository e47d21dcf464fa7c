/*
 * Inserts a quoted line as unwrapped text and moves the cursor by the line count's growth.
 */
#include "door/commands/quote_insert.h"

int insert_quoted_line(TextStore& text, EditCursor& cursor, int insertion, std::string_view line)
{
    if (!text.allocated() || text.line_count() >= text.max_lines() || insertion < 0 ||
        insertion >= text.line_count())
        return 0;
    const int before = text.line_count();
    if (!insert_unwrapped(text, insertion, line_start(text, insertion), line))
        return 0;
    const int added = text.line_count() - before;
    if (cursor.line >= insertion)
        cursor.line = static_cast<int16_t>(cursor.line + added);
    return added;
}
