/*
 * Turns a kit key into one int whose sign separates characters from other keys.
 */
#include "door/screen/read_key.h"

#include "common/pc_key_codes.h"

int read_key(Kit& kit)
{
    const Key key = kit_get_key(kit, true);
    return key.is_character() ? key.character : -pc_scan_code(key);
}
