#pragma once
// What some BBS software writes differently from the drop files' published layout, known by the
// name it gives on DOOR32.SYS line 4 ("WWIV", "Mystic 1.12"). Every quirk is one entry of one
// table (bbs_quirks.cpp), with the reason beside it.

#include <string_view>

enum BbsQuirk : unsigned {
    bbs_quirk_none = 0,
    // DOOR32.SYS line 9 (time left) holds seconds, not minutes; it is written back the same way.
    bbs_quirk_door32_seconds_left = 1u << 0,
};

// The quirks of the software named: an entry's name at the start of the text, in any case, and
// not followed by another letter or digit ("WWIV 5.9" is WWIV; "WWIVX" would not be).
unsigned bbs_quirks(std::string_view software);
